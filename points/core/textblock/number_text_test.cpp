/*
 * Checks the number reader and its conversions on hand-picked texts and values. The grammar table
 * runs each text through ParseNumberText and compares the verdict, and the value too where the
 * text is a number. The range tests then go past the ends of a double, a 32-bit integer and a
 * float, where the result must be held at the limit instead of failing. The last test covers the
 * wrap to 32 bits, which drops the high bits instead of holding the value.
 */
#include "points/core/textblock/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

namespace {

struct NumberCase {
    const char* text;
    bool valid;
    double value;
};

TEST(NumberText, GrammarAcceptsDecimalsOnly) {
    // Both routes of the parser are covered: 20351231 has 8 digits and is summed as an integer,
    // while 123456789012345678 has 18, past the 15-digit limit, and goes through from_chars. White
    // space is accepted before a number but not after it.
    const NumberCase cases[] = {
        {"0", true, 0.0},
        {"7", true, 7.0},
        {"-2.5", true, -2.5},
        {"+7", true, 7.0},
        {" 7", true, 7.0},
        {"\t\r 12", true, 12.0},
        {"1e3", true, 1000.0},
        {"1E+3", true, 1000.0},
        {"25e-1", true, 2.5},
        {"5.", true, 5.0},
        {".5", true, 0.5},
        {"-.25", true, -0.25},
        {"0.50", true, 0.5},
        {"20351231", true, 20351231.0},
        {"123456789012345678", true, 123456789012345678.0},
        {"7 ", false, 0},
        {"7\r", false, 0},
        {"", false, 0},
        {" ", false, 0},
        {"-", false, 0},
        {".", false, 0},
        {"+.", false, 0},
        {"e5", false, 0},
        {"1e", false, 0},
        {"1e+", false, 0},
        {"1.2.3", false, 0},
        {"--1", false, 0},
        {"- 1", false, 0},
        {"abc", false, 0},
        {"inf", false, 0},
        {"-infinity", false, 0},
        {"nan", false, 0},
        {"NAN(1)", false, 0},
        {"0x10", false, 0},
        {"0x1p3", false, 0},
        {"1,5", false, 0},
    };
    for (const NumberCase& c : cases) {
        // No case expects -99, so a parser that returned true without setting the value would be
        // caught.
        double value = -99.0;
        const std::string text = c.text;
        EXPECT_EQ(ParseNumberText(text.data(), text.size(), &value), c.valid)
            << '"' << c.text << '"';
        if (c.valid) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(NumberText, OutOfRangeStaysFinite) {
    double value = 0.0;
    const std::string huge = "1e400";
    ASSERT_TRUE(ParseNumberText(huge.data(), huge.size(), &value));
    EXPECT_EQ(value, DBL_MAX);
    const std::string negative_huge = "-" + std::string(400, '9') + ".5";
    ASSERT_TRUE(ParseNumberText(negative_huge.data(), negative_huge.size(), &value));
    EXPECT_EQ(value, -DBL_MAX);
    // The first non-zero digit stands at 10^-6, and -6 - 400 is below zero, so the range error
    // counts as an underflow.
    const std::string tiny = "-0.000001e-400";
    ASSERT_TRUE(ParseNumberText(tiny.data(), tiny.size(), &value));
    EXPECT_EQ(value, 0.0);
    // -0.0 compares equal to 0.0, so the sign needs a check of its own.
    EXPECT_TRUE(std::signbit(value));
    const std::string huge_exponent = "1e99999999999999999999999";
    ASSERT_TRUE(ParseNumberText(huge_exponent.data(), huge_exponent.size(), &value));
    EXPECT_EQ(value, DBL_MAX);
    // LeadingExponent finds no non-zero digit here and would return a large positive exponent, an
    // overflow, so the zero has to come from the conversion itself.
    const std::string zero_huge_exponent = "0e99999999999";
    ASSERT_TRUE(ParseNumberText(zero_huge_exponent.data(), zero_huge_exponent.size(), &value));
    EXPECT_EQ(value, 0.0);
}

TEST(NumberText, RoundingHalfAwayFromZeroIntoRange) {
    // -2147483648.4 becomes -2147483648.9 after the half is taken off and truncates to INT32_MIN
    // exactly; the 1e300 cases need the clamp.
    const struct {
        double in;
        int32_t out;
    } cases[] = {
        {2.5, 3},
        {2.4, 2},
        {-2.5, -3},
        {-0.4, 0},
        {-1.0, -1},
        {2147483646.6, 2147483647},
        {1e300, INT32_MAX},
        {-1e300, INT32_MIN},
        {-2147483648.4, INT32_MIN},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoundToInt32(c.in), c.out) << c.in;
    }
}

TEST(NumberText, NarrowingHoldsTheFloatRange) {
    EXPECT_EQ(NarrowToFloat(1e300), FLT_MAX);
    EXPECT_EQ(NarrowToFloat(-1e300), -FLT_MAX);
    EXPECT_EQ(NarrowToFloat(12.5), 12.5f);
}

TEST(NumberText, WrapKeepsTheLow32Bits) {
    EXPECT_EQ(WrapToInt32(int64_t{1} << 32), 0);
    EXPECT_EQ(WrapToInt32(int64_t{INT32_MAX} + 1), INT32_MIN);
    EXPECT_EQ(WrapToInt32(-1), -1);
}

}  // namespace
