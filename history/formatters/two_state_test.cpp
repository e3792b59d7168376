/*
 * Runs the two-state formatter on built records and compares its success flag, its contents text
 * and the details it shows with tables of expected results. One table holds codes that choose
 * between two texts, the other codes whose text does not depend on the record. The first two tests
 * loop over these tables, and a later one checks that together they cover the family's code list.
 * The remaining tests take the edges: values with no text, extreme minutes, another language and
 * codes the formatter does not serve.
 */
#include "history/formatters/two_state.h"

#include <sstream>

#include "history/formatters/formatter_test_run.h"

namespace {

using TwoStateTest = FormatterTest;

// One code, a value1 that passes its test and one that fails it, and the
// two texts.
struct TwoStateCase {
    uint32_t code;
    // The value that must yield the first text: 0 for rows that test for zero, 1 for rows that
    // test for one.
    int32_t holds;
    const char16_t* first;
    // Some entries use 7, 5, 2 or -1 here, which shows that the second text answers any other
    // value and not just the opposite one. Code 0x30100454 has to use 1, because values other than
    // 0 and 1 give it no text.
    int32_t fails;
    const char16_t* second;
    Shown shown;
};

// The 30 in the repeat-mode text comes from the record: EachCodeChoosesByItsTest passes 30 to each
// record it builds, and that row prints value2 as its minutes.
const TwoStateCase kCases[] = {
    {0x30100454, 0, u"End Timer Extension", 1, u"Start Timer Extension", Shown::kPoint},
    {0x3010045a, 0, u"Repeat Mode disabled", 7, u"Repeat Mode enabled(30min)", Shown::kPoint},
    {0x30100471, 0, u"Low noise off", -1, u"Low noise on", Shown::kPoint},
    {0x281007d1, 1, u"Schedule[Enabled]", 0, u"Schedule[Disabled]", Shown::kNone},
    {0x241007d3, 1, u"Schedule Term[Begin]", 2, u"Schedule Term[End]", Shown::kNone},
    {0x281007db, 1, u"Interlocking Control[Enabled]", -1, u"Interlocking Control[Disabled]",
     Shown::kNone},
    {0x281007e5, 0, u"Emergency Stop disabled", 1, u"Emergency Stop enabled", Shown::kNone},
    {0x281007ef, 0, u"Automatic Change Over disabled", 2, u"Automatic Change Over enabled",
     Shown::kNone},
    {0x281007f9, 0, u"Temperature Limit disabled", 1, u"Temperature Limit enabled", Shown::kNone},
    {0x28100803, 0, u"Sliding Temperature disabled", 1, u"Sliding Temperature enabled",
     Shown::kNone},
    {0x2810080d, 0, u"Heating Mode Optimization disabled", 1, u"Heating Mode Optimization enabled",
     Shown::kPoint},
    {0x2410080e, 0, u"Run by Heat Opt Stop", 1, u"Stop by Heat Opt Stop", Shown::kPoint},
    {0x2410082b, 0, u"Stop", 1, u"Start", Shown::kPort},
    {0x2810085d, 0, u"ARVENA Interlock disabled", 1, u"ARVENA Interlock enabled", Shown::kNone},
    {0x28100b55, 1, u"HW supply schedule Enabled", 0, u"HW supply schedule Disabled",
     Shown::kPoint},
    {0x28100b56, 1, u"Limit HW System Enabled", 2, u"Limit HW System Disabled", Shown::kPoint},
    {0x48100fc9, 0, u"Dealer Option disabled", 1, u"Dealer Option enabled", Shown::kNone},
    {0x48100fe7, 1, u"Detect Level modified(Enabled)", 0, u"Detect Level modified(Disabled)",
     Shown::kNone},
    {0x48100fe8, 1, u"Dry Operation Mode enabled", 0, u"Dry Operation Mode disabled", Shown::kNone},
    {0x48100ff1, 0, u"Comm modified(Sub)", 1, u"Comm modified(Main)", Shown::kNone},
    {0x48100ff2, 0, u"Temp Limit Change modified(Automatic)", 1,
     u"Temp Limit Change modified(Enabled)", Shown::kNone},
    {0x48100ffb, 0, u"Changeover Option cancelled", 1, u"Changeover Option set up", Shown::kPoint},
    {0x41101009, 0, u"XR-NET Master/Slave Setting fixed (Slave)", 1,
     u"XR-NET Master/Slave Setting fixed (Master)", Shown::kPort},
    {0x4810100f, 0, u"XR-NET Master/Slave Setting fixed (Slave)", 5,
     u"XR-NET Master/Slave Setting fixed (Master)", Shown::kPort},
    {0x48101012, 1, u"Vistra Trial Address Check start", 0, u"Vistra Trial Address Check end",
     Shown::kPort},
};

// The codes that print one text whatever the record holds.
const struct {
    // There is no value1 column because the row's test never looks at it; the test loop supplies
    // several values itself.
    uint32_t code;
    const char16_t* text;
} kFixed[] = {
    {0x28100849, u"Setting Temp. ctrl(Enabled)"},
    {0x2810084a, u"Setting Temp. ctrl(Disabled)"},
    {0x2810084b, u"ON/OFF control(Enabled)"},
    {0x2810084c, u"ON/OFF control(Disabled)"},
    {0x2810084d, u"Outdoor unit capacity control(Enabled)"},
    {0x2810084e, u"Outdoor unit capacity control(Disabled)"},
};

// Names the failing entry, since the assertions run inside loops. The switch back to std::dec
// matters: in hex a value1 of -1 would print as ffffffff.
std::string What(uint32_t code, int32_t value1) {
    std::ostringstream what;
    what << std::hex << code << std::dec << " value1 " << value1;
    return what.str();
}

TEST_F(TwoStateTest, EachCodeChoosesByItsTest) {
    for (const TwoStateCase& c : kCases) {
        // The first element spells out std::pair so that the list's type can be deduced; the bare
        // braces after it then take that type.
        for (const auto& [value1, text] : {std::pair{c.holds, c.first}, {c.fails, c.second}}) {
            const FormattedTexts t = Run(PointRecord(c.code, value1, 30));
            EXPECT_TRUE(t.ok) << What(c.code, value1);
            EXPECT_EQ(t.contents, text) << What(c.code, value1);
            ExpectShown(t, c.shown, What(c.code, value1));
        }
    }
}

TEST_F(TwoStateTest, FixedCodesIgnoreTheRecord) {
    for (const auto& c : kFixed) {
        for (const int32_t value1 : {0, 1, -7}) {
            const FormattedTexts t = Run(PointRecord(c.code, value1, value1));
            EXPECT_TRUE(t.ok) << What(c.code, value1);
            EXPECT_EQ(t.contents, c.text) << What(c.code, value1);
            ExpectShown(t, Shown::kNone, What(c.code, value1));
        }
    }
}

// Outside 0 and 1 the row yields no pieces, so the contents stay empty, yet the details are still
// filled and the call still returns true.
TEST_F(TwoStateTest, TimerExtensionOutsideZeroAndOneHasNoTextButItsPoint) {
    for (const int32_t value1 : {2, -1, INT32_MIN}) {
        const FormattedTexts t = Run(PointRecord(0x30100454, value1));
        EXPECT_TRUE(t.ok) << value1;
        EXPECT_EQ(t.contents, u"") << value1;
        ExpectShown(t, Shown::kPoint, What(0x30100454, value1));
    }
}

TEST_F(TwoStateTest, RepeatModeMinutesAndTheLanguageOfEveryPiece) {
    // Written as a subtraction because 2147483648 does not fit an int, so the negated literal
    // would have a wider type.
    EXPECT_EQ(Run(PointRecord(0x3010045a, 1, -2147483647 - 1)).contents,
              u"Repeat Mode enabled(-2147483648min)");
    // The plain blank of the Master/Slave text stays plain in Japanese, whose
    // table holds the English texts of these messages.
    UserPrefs_t japanese;
    japanese.language = 0;
    EXPECT_EQ(Run(PointRecord(0x41101009, 1), japanese).contents,
              u"XR-NET Master/Slave Setting fixed (Master)");
}

TEST_F(TwoStateTest, CasesCoverEveryCodeOfTheFamily) {
    std::set<uint32_t> tested;
    for (const TwoStateCase& c : kCases) {
        tested.insert(c.code);
    }
    for (const auto& c : kFixed) {
        tested.insert(c.code);
    }
    // Comparing whole sets fails both for a family code without an entry here and for an entry
    // outside the family.
    EXPECT_EQ(tested, CodesOfFamily(FormatterFamily::kTwoState));
    // 25 codes with two texts and 6 fixed ones; a code listed twice would count once.
    EXPECT_EQ(tested.size(), 31u);
}

// The row lookup finds nothing for these codes, so the formatter returns false before it adds any
// text.
TEST_F(TwoStateTest, OtherCodesAreNotServed) {
    HistoryTexts_t texts;
    EXPECT_FALSE(FormatTwoStateEvent(texts, PointRecord(0x24100001), UserPrefs_t()));
    EXPECT_FALSE(FormatTwoStateEvent(texts, PointRecord(0), UserPrefs_t()));
}

}  // namespace
