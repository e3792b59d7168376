/*
 * Checks the text routines against tables of inputs and exact results, chosen around the edges:
 * signed bytes, counts of zero or less, a copy without terminator, the cut at 31 characters and
 * the extreme integers. Wide arrays are prefilled with a visible character, so a write past the
 * expected end shows up in the comparison.
 */
#include "foundation/strings/text_helpers.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// The \x80 and \xff cases would fail with an unsigned comparison: as a signed character 0xff is
// -1, so A sorts after it.
TEST(TextHelpersTest, CompareTextSignedBytes) {
    const struct {
        const char* a;
        const char* b;
        int32_t expected;
    } cases[] = {
        {"ab", "abc", -1}, {"abc", "ab", 1},  {"b", "a", 1},    {"a", "b", -1}, {"abc", "abc", 0},
        {"", "", 0},       {"\x80", "A", -1}, {"A", "\xff", 1}, {"", "a", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CompareText(c.a, c.b), c.expected) << c.a << " vs " << c.b;
    }
}

TEST(TextHelpersTest, ClearAndCopyWideText) {
    char16_t field[6] = {u'x', u'x', u'x', u'x', u'x', u'x'};
    EXPECT_EQ(ClearWideText(field, 0), 0);
    EXPECT_EQ(ClearWideText(field, -3), 0);
    EXPECT_EQ(field[0], u'x');
    EXPECT_EQ(ClearWideText(field, 4), 0);
    // The explicit length keeps the embedded NULs; built from a pointer alone, the string would
    // end at the first one and the two untouched units would go unchecked.
    EXPECT_EQ(std::u16string(field, 6), std::u16string(u"\0\0\0\0xx", 6));

    const struct {
        int32_t n;
        std::u16string expected;  // the whole 6-character field afterwards
    } cases[] = {
        {3, std::u16string(u"abc###", 6)},  // n reached: no terminator
        {2, std::u16string(u"ab####", 6)},
        {5, std::u16string(u"abc\0##", 6)},  // the NUL is copied, then stop
        {0, std::u16string(u"######", 6)},
        {-1, std::u16string(u"######", 6)},
    };
    for (const auto& c : cases) {
        // A fresh field for each case, so that nothing an earlier case wrote can pass for this
        // one's result.
        char16_t dest[6] = {u'#', u'#', u'#', u'#', u'#', u'#'};
        CopyWideText(u"abc", dest, c.n);
        EXPECT_EQ(std::u16string(dest, 6), c.expected) << c.n;
    }
}

TEST(TextHelpersTest, ZeroPaddedText) {
    const struct {
        int32_t value;
        int32_t width;
        std::u16string expected;
    } cases[] = {
        {5, 2, u"05"},
        {123, 2, u"123"},
        {5, 0, u"5"},
        {0, 0, u"0"},
        {-5, 2, u"-5"},
        {-5, 3, u"-05"},
        {7, 4, u"0007"},
        {-7, 0, u"-7"},
        {INT_MIN, 0, u"-2147483648"},
        {INT_MAX, 12, u"002147483647"},
        {5, -3, u"5  "},
        {-5, -4, u"-5  "},
        {1, 31, std::u16string(30, u'0') + u"1"},
        {1, 40, std::u16string(31, u'0')},  // cut at 31 characters
        {-1, 40, u"-" + std::u16string(30, u'0')},
        {1, INT_MIN, u"1" + std::u16string(30, u' ')},
    };
    for (const auto& c : cases) {
        const CBasicStr<char16_t> text = MakeZeroPaddedText(c.value, c.width);
        EXPECT_EQ(std::u16string(text.GetString()), c.expected) << c.value << "/" << c.width;
        EXPECT_EQ(text.GetLength(), static_cast<int32_t>(c.expected.size()));
        // Capacity counts bytes: 15 characters and a terminator fill 32 at two bytes each, while
        // 16 to 31 characters need 64.
        EXPECT_EQ(text.GetCapacity(), c.expected.size() < 16 ? 32 : 64);
    }
}

}  // namespace
