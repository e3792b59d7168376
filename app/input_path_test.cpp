#include "app/input_path.h"

#include <gtest/gtest.h>

#include <iterator>

#include "app/decimal_text.h"

namespace {

TEST(InputPathTest, AcceptedNames) {
    struct Case {
        const char16_t* name;
        bool accepted;
    } cases[] = {
        {u"data.bin", true},
        {u"sub\\data.bin", true},
        {u"sub/data.bin", true},
        {u"", true},
        {u".", true},
        {u"a..b", true},
        {u"sub\\.\\x", true},
        {u"..", false},
        {u"..\\x", false},
        {u"../x", false},
        {u"a\\..\\b", false},
        {u"a/..", false},
        {u"\\x", false},
        {u"/etc/passwd", false},
        {u"\\\\host\\s", false},
        {u"a\\..", false},
        // Components that Windows would open without their last dots or
        // blanks; "." alone is the folder itself.
        {u"sample.dat.", false},
        {u"sample.dat ", false},
        {u"sample.dat. .", false},
        {u".. ", false},
        {u"...", false},
        {u" ", false},
        {u"sub./x.dat", false},
        {u"sub \\x.dat", false},
        {u"a/./b", true},
        {u"sample.dat\\.", false},
        {u"sub/.", false},
        {u"./", true},
        {u"sub\\", true},
        {u" x.dat", true},
        {u".x", true},
        {u"x. y", true},
        // Drive prefixes and streams.
        {u"C:x.dat", false},
        {u"c:\\x.dat", false},
        {u"sub\\x.dat:stream", false},
        {u"x.dat::$DATA", false},
        {u":", false},
        // Device names, in any component and case, with an extension and
        // with the trailing dots and blanks that Windows drops.
        {u"CON", false},
        {u"prn", false},
        {u"Aux.dat", false},
        {u"sub\\NUL.txt", false},
        {u"nul\\x.dat", false},
        {u"a/b/com1", false},
        {u"COM9.log", false},
        {u"lpt1", false},
        {u"LPT9", false},
        {u"NUL.", false},
        {u"NUL...", false},
        {u"CON ", false},
        {u"con .txt", false},
        {u"sub\\aux  .x.y", false},
        {u"CONIN$", false},
        {u"sub\\conout$.txt", false},
        {u"COM\u00B9", false},
        {u"lpt\u00B3.dat", false},
        // Names that only look like them.
        {u"COM0", true},
        {u"COM10", true},
        {u"LPT", true},
        {u"CONX", true},
        {u"ACON", true},
        {u" NUL", true},
        {u"xNUL.txt", true},
        {u"null", true},
        {u"sub\\CONFIG.sys", true},
        {u"CONIN", true},
        {u"CONOUT$X", true},
        {u"COM\u00B4", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsAcceptedInputName(c.name), c.accepted)
            << std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name));
    }
}

// Names of one key open one file on every host; a name that could open
// another file (or be refused where the other is not) keeps a key of its
// own.
TEST(InputPathTest, NamesOfOneFileShareTheirKey) {
    struct Case {
        const char16_t* name;
        const char16_t* key;
    } cases[] = {
        {u"a.txt", u"a.txt"},
        {u"sub\\a.txt", u"sub/a.txt"},
        {u"sub/a.txt", u"sub/a.txt"},
        {u"sub//a.txt", u"sub/a.txt"},
        {u"sub\\\\a.txt", u"sub/a.txt"},
        {u"./sub/./a.txt", u"sub/a.txt"},
        {u".\\.\\a.txt", u"a.txt"},
        // The last component stays: it may ask for a folder.
        {u"sub/", u"sub/"},
        {u"sub/.", u"sub/."},
        {u"sub/./.", u"sub/."},
        {u"", u""},
        {u".", u"."},
        // What the name check refuses stays as it is.
        {u"/a.txt", u"/a.txt"},
        {u"\\\\host\\a.txt", u"/host/a.txt"},
        {u"sub/../a.txt", u"sub/../a.txt"},
        {u"a.txt.", u"a.txt."},
        {u"a.txt ", u"a.txt "},
        {u"A.txt", u"A.txt"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InputFileKey(c.name), c.key)
            << std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name));
    }
}

// A refused name is said by the first rule it breaks.
TEST(InputPathTest, RuleOfARefusedName) {
    using namespace std::string_view_literals;
    const struct {
        std::u16string_view name;
        InputNameRule rule;
    } cases[] = {
        {u"data.bin", InputNameRule::kAccepted},
        {u"/x/../NUL", InputNameRule::kAbsolute},
        {u"\\host\\s", InputNameRule::kAbsolute},
        {u"..\\C:x", InputNameRule::kColon},
        {u"NUL\\..", InputNameRule::kDevice},
        {u"a\\..\\NUL", InputNameRule::kParent},
        {u"sub\\com1.txt", InputNameRule::kDevice},
        {u"x.dat.", InputNameRule::kLosesItsEnd},
        {u"..\\x", InputNameRule::kParent},
        {u"x.dat\\.", InputNameRule::kLosesItsEnd},
        // A host name would end at the NUL: "sample.dat" here.
        {u"sample.dat\0.x"sv, InputNameRule::kNul},
        {u"\0"sv, InputNameRule::kNul},
        {u"..\\x\0"sv, InputNameRule::kNul},
        {u"C:\0"sv, InputNameRule::kColon},
    };
    for (const auto& [name, rule] : cases) {
        EXPECT_EQ(RefusedInputName(name), rule) << std::string(name.begin(), name.end());
        EXPECT_EQ(IsAcceptedInputName(name), rule == InputNameRule::kAccepted);
        EXPECT_EQ(InputNameRuleText(rule)[0] == '\0', rule == InputNameRule::kAccepted);
    }
}

TEST(InputPathTest, PathsAreJoinedUnchanged) {
    EXPECT_EQ(InputFilePath(u"a\\b.tsv"), u"DBdata\\a\\b.tsv");
    EXPECT_EQ(InputFilePath(u""), u"DBdata\\");
    EXPECT_EQ(HostPath(u"DBdata\\a\\\\b"), u"DBdata/a//b");
    EXPECT_EQ(HostPath(u"DBdata\\conv.conf"), u"DBdata/conv.conf");
}

TEST(DecimalTextTest, LeadingIntegers) {
    struct Case {
        const char16_t* text;
        int32_t value;
    } cases[] = {
        {u"42", 42},
        {u"  -7x", -7},
        {u"\t+3", 3},
        {u"", 0},
        {u"-", 0},
        {u"x1", 0},
        {u"2147483647", 2147483647},
        {u"2147483648", 2147483647},
        {u"-2147483648", -2147483647 - 1},
        {u"-2147483649", -2147483647 - 1},
        {u"99999999999999999999999999", 2147483647},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadLeadingInt(c.text), c.value);
    }
}

// Whether a number was read as an end of the range because it lay beyond
// it: the ends themselves are not, however many zeros lead them.
TEST(DecimalTextTest, NumbersBeyond32Bits) {
    struct Case {
        const char16_t* text;
        int32_t value;
        bool beyond;
    } cases[] = {
        {u"2147483647", 2147483647, false},
        {u"02147483647", 2147483647, false},
        {u"2147483648", 2147483647, true},
        {u"+0002147483648", 2147483647, true},
        {u"-2147483648", -2147483647 - 1, false},
        {u"-0", 0, false},
        {u"-2147483649", -2147483647 - 1, true},
        {u"-21474836480", -2147483647 - 1, true},
        {u" 99999999999999999999999999x", 2147483647, true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        size_t pos = 0;
        int32_t value = 0;
        bool beyond = !c.beyond;
        EXPECT_TRUE(ScanInt(c.text, &pos, &value, &beyond)) << "case " << i;
        EXPECT_EQ(value, c.value) << "case " << i;
        EXPECT_EQ(beyond, c.beyond) << "case " << i;
    }
}

}  // namespace
