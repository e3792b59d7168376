#include "foundation/files/codepage_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(WideToIntTest, ReadsLikeAtoi) {
    struct Case {
        std::u16string text;
        int32_t expected;
    };
    // Only one sign is taken and a digit must follow it directly, so "- 5" and "+-5" give 0. The
    // smallest value is written as -2147483647 - 1 because 2147483648 does not fit an int literal.
    const Case cases[] = {
        {u" 42x", 42},
        {u"-7", -7},
        {u"x", 0},
        {u"", 0},
        {u"\t\r\n+15", 15},
        {u"- 5", 0},
        {u"+-5", 0},
        {u"0012", 12},
        {u"3\uFF15", 3},  // a full-width digit is "?" in Windows-1252
        {u"\uFF15", 0},
        {u"\u00A05", 0},  // no-break space is not white space to atoi
        {u"2147483647", 2147483647},
        {u"2147483648", 2147483647},
        {u"-2147483648", -2147483647 - 1},
        {u"-2147483649", -2147483647 - 1},
        {u"99999999999999999999999", 2147483647},
        {u"-99999999999999999999999", -2147483647 - 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WideToInt(c.text.data(), c.text.size()), c.expected)
            << testing::PrintToString(c.text);
    }
}

std::u16string Decode(const std::string& source) {
    std::vector<char> bytes(source.begin(), source.end());
    std::vector<char16_t> out(source.size() / 6);
    return std::u16string(out.data(), DecodeUnicodeEscapes(bytes.data(), bytes.size(), out.data()));
}

TEST(DecodeUnicodeEscapesTest, GroupsOfSix) {
    struct Case {
        std::string source;
        std::u16string expected;
    };
    const Case cases[] = {
        {"\\u0041\\u00e9", u"A\u00E9"},
        {"\\u0041\\u00g9", u""},
        {"\\ug041\\u00e9", u""},
        {"xy0041zz00E9", u"A\u00E9"},
        {"\\u30A2\\uFFFF", u"\u30A2\uFFFF"},
        {"\\u0000\\u0042", u"B"},
        {"", u""},
        // Trailing bytes form no character but are still checked.
        {"\\u0041\\u00", u"A"},
        {"\\u0041\\u0", u"A"},
        {"\\u0041\\u0x", u""},
        {"\\u0041\\", u"A"},
        {"\\u", u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Decode(c.source), c.expected) << c.source;
    }
}

}  // namespace

namespace {

TEST(CodePageTextStringTest, FormsOnStrings) {
    CBasicStr<char16_t> out(u"previous text");
    // The earlier content of out must be replaced, not appended to.
    FormatZeroPadded(7, 4, out);
    EXPECT_EQ(std::u16string(out.GetString()), u"0007");
    // A width of 0 adds no padding, and the sign is kept.
    FormatZeroPadded(-7, 0, out);
    EXPECT_EQ(std::u16string(out.GetString()), u"-7");
    EXPECT_EQ(out.GetLength(), 2);

    EXPECT_EQ(WideToInt(CBasicStr<char16_t>(u" 42x")), 42);
    // A string without a buffer reads as 0, and the decoder below gives an empty text for one.
    EXPECT_EQ(WideToInt(CBasicStr<char16_t>(0)), 0);

    const CBasicStr<char16_t> decoded = DecodeUnicodeEscapes(CBasicStr<char>("\\u0041\\u00e9"));
    EXPECT_EQ(std::u16string(decoded.GetString()), u"A\u00E9");
    EXPECT_EQ(decoded.GetLength(), 2);
    EXPECT_EQ(DecodeUnicodeEscapes(CBasicStr<char>("\\u0041\\u00g9")).GetLength(), 0);
    EXPECT_EQ(DecodeUnicodeEscapes(CBasicStr<char>(0)).GetLength(), 0);
}

}  // namespace
