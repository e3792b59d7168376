// The outdoor unit's and the defrost point's own sections: the storage
// settings, the day table with its minute rule, the defrost windows.
#include "points/network/outer/outer_sections.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "points/core/textblock/textblock_test_support.h"
#include "tests/support/text_block_writer.h"

namespace {

using OuterSections = TextBlockTest;

// Ten different values, 100 to 109, make a swapped or skipped setting show up in the text.
TEST_F(OuterSections, StorageSettingsAreTenIntegers) {
    XrOuterChikuP_t chiku;
    TextBlockWriter chiku_text;
    chiku_text.Head("ChikuP", 0);
    for (int i = 0; i < 10; ++i) {
        chiku.values[i] = 100 + i;
        chiku_text.Int(100 + i);
    }
    CheckLayoutSection(chiku, chiku_text.End("ChikuP").Text(), kChikuP);
}

TEST_F(OuterSections, RepeatedMinutesAreEmptyLines) {
    auto table = std::make_unique<XrOuterDayTable_t>();
    table->last_index = 1439;
    table->day_end = 1700000000;
    for (int32_t& m : table->minutes) {
        m = 3;
    }
    TextBlockWriter expected;
    // Minute 0 is the only one spelled out. The other 1,439 equal the minute before them and are
    // saved as empty lines.
    expected.Head("ChikuT", 0).Int(1439).Int(1700000000).Int(3);
    for (int i = 1; i < kDayMinutes; ++i) {
        expected.Empty();
    }
    CheckLayoutSection(*table, expected.End("ChikuT").Text(), kChikuT);
}

TEST_F(OuterSections, ZeroAfterAValueReadsAsTheMinuteBefore) {
    auto table = std::make_unique<XrOuterDayTable_t>();
    table->last_index = 5;
    // 0 0 2 2 0 1 1 ... : a leading 0 stays, a 0 after 2 becomes 2.
    table->minutes[2] = 2;
    table->minutes[3] = 2;
    for (int m = 5; m < kDayMinutes; ++m) {
        table->minutes[m] = 1;
    }
    const std::string saved =
        Saved([&](CUtlFFSStream& s) { return SaveSection(kChikuT, table.get(), s); });
    // After the section name come version 0, last index 5 and day end 0. Then minute 0 is "0",
    // minute 1 empty, minute 2 "2", minute 3 empty, minute 4 "0" and minute 5 "1".
    EXPECT_TRUE(saved.starts_with(":S\nChikuT\n0\n5\n0\n0\n\n2\n\n0\n1\n\n\n"))
        << saved.substr(0, 40);
    auto stream = Reader(saved);
    auto back = std::make_unique<XrOuterDayTable_t>();
    ASSERT_EQ(LoadSection(kChikuT, *stream, back.get()), 1);
    EXPECT_EQ(back->minutes[1], 0);
    EXPECT_EQ(back->minutes[4], 2);
    // The round trip is not exact for such a table: minute 4 went out as 0 and comes back as 2,
    // and it is the one difference allowed.
    auto expected = *table;
    expected.minutes[4] = 2;
    EXPECT_TRUE(*back == expected);
}

TEST_F(OuterSections, LastIndexMustNameAMinute) {
    // The two values lie just outside 0..1439, one on each side.
    for (const int64_t index : {-1, 1440}) {
        auto stream = Reader(TextBlockWriter().Head("ChikuT", 0).Int(index).Int(0).Text());
        auto back = std::make_unique<XrOuterDayTable_t>();
        EXPECT_EQ(LoadSection(kChikuT, *stream, back.get()), 0) << index;
    }
    // A bad index is an ordinary failed load that returns 0, whereas the wrong end line in
    // DefrostWindows also counts a fatal call.
    EXPECT_EQ(fatal_calls_, 0);
}

TEST_F(OuterSections, DefrostWindows) {
    const DefrostP_t schedule{7, {60, 300, -1, 720, 1000, 1400}, {10, 20, 0, 30, 40, 39}};
    TextBlockWriter expected;
    expected.Head("DefrostP", 0).Int(7).Int(6);
    for (int i = 0; i < kDefrostWindows; ++i) {
        expected.Int(schedule.starts[i]).Int(schedule.lengths[i]);
    }
    CheckLayoutSection(schedule, expected.End("DefrostP").Text(), kDefrostP);

    // Two windows: the other four keep what the table held.
    auto two = Reader(TextBlockWriter()
                          .Head("DefrostP", 0)
                          .Int(1)
                          .Int(2)
                          .Int(5)
                          .Int(6)
                          .Int(7)
                          .Int(8)
                          .End("DefrostP")
                          .Text());
    // The load starts from the full schedule, so windows that the reader wrongly cleared would
    // show against -1, 720, 1000 and 1400.
    DefrostP_t back = schedule;
    ASSERT_EQ(LoadSection(kDefrostP, *two, &back), 1);
    EXPECT_TRUE(back == (DefrostP_t{1, {5, 7, -1, 720, 1000, 1400}, {6, 8, 0, 30, 40, 39}}));

    // A negative count reads six windows.
    TextBlockWriter six;
    six.Head("DefrostP", 0).Int(0).Int(-1);
    // The values 0 to 11 fall as start 2k and length 2k + 1, so window 5 gets 10 and 11.
    for (int i = 0; i < 12; ++i) {
        six.Int(i);
    }
    auto negative = Reader(six.End("DefrostP").Text());
    ASSERT_EQ(LoadSection(kDefrostP, *negative, &back), 1);
    EXPECT_EQ(back.lengths[5], 11);

    // Seven windows: the seventh stands where the end line is expected.
    TextBlockWriter seven;
    seven.Head("DefrostP", 0).Int(0).Int(7);
    // Six windows use up 0 to 11, and the end check then meets 12 instead of the end line.
    for (int i = 0; i < 14; ++i) {
        seven.Int(i);
    }
    auto too_many = Reader(seven.End("DefrostP").Text());
    EXPECT_EQ(LoadSection(kDefrostP, *too_many, &back), 0);
    EXPECT_EQ(fatal_calls_, 1);
}

}  // namespace
