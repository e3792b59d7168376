/*
 * Checks the number formatters against tables of inputs and expected texts. One test takes the
 * integer forms through negative and extreme values; the other takes the decimal forms through
 * ties, the decimal sign, odd decimal counts and values that are not finite.
 */
#include "app/format/number_format.h"

#include <gtest/gtest.h>

#include <limits>

#include "app/format/format_test_util.h"

namespace {

TEST(NumberFormatTest, HexAndUnsigned) {
    struct Case {
        int32_t value;
        const char16_t* hex;
        const char16_t* unsigned_text;
    };
    const Case cases[] = {
        {255, u"ff", u"255"},
        {0, u"0", u"0"},
        {-1, u"ffffffff", u"4294967295"},
        {INT32_MIN, u"80000000", u"2147483648"},
        {0x1234abcd, u"1234abcd", u"305441741"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(U(FormatHex(c.value)), c.hex) << c.value;
        EXPECT_EQ(U(FormatUnsigned(c.value)), c.unsigned_text) << c.value;
    }
}

TEST(NumberFormatTest, DecimalRoundsHalfAwayFromZero) {
    const UserPrefs_t point = Prefs(2, 0, 0, 0, 0);
    const UserPrefs_t comma = Prefs(2, 0, 0, 0, 1);
    // By the expected texts only a last argument of 1 brings the comma; 2 keeps the point, as 0
    // does.
    const UserPrefs_t other = Prefs(2, 0, 0, 0, 2);
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct Case {
        const UserPrefs_t* prefs;
        int32_t decimals;
        double value;
        const char16_t* text;
    };
    // 0.125 and 2.5 are exact in binary, so they are true ties. 1e300 saturates at the int64
    // limit; divided by 1000 it prints as 9223372036854776, since doubles of that size lie 2
    // apart.
    const Case cases[] = {
        {&point, 2, 0.125, u"0.13"},
        {&point, 2, -0.125, u"-0.13"},
        {&point, 0, 2.5, u"3"},
        {&point, 0, -2.5, u"-3"},
        {&comma, 2, 0.125, u"0,13"},
        {&comma, 0, 2.5, u"3"},
        {&other, 2, 0.125, u"0.13"},
        {&point, 5, 0.125, u"0.125"},
        {&point, -1, 0.125, u"0.125"},
        {&point, 1, 999999.99, u"1000000.0"},
        {&point, 2, 999999.99, u"999999.99"},
        {&point, 1, -0.04, u"0.0"},
        {&point, 3, -100000.0, u"-100000.000"},
        {&point, 2, kNaN, u"0.00"},
        {&point, 0, kInf, u"9223372036854775808"},
        {&point, 0, -kInf, u"-9223372036854775808"},
        {&comma, 3, 1e300, u"9223372036854776,000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(U(FormatDecimal(*c.prefs, c.decimals, c.value)), c.text) << c.value;
    }
    // 23.96 scales to 239.6, and adding 0.5 and truncating leaves 240, hence 24.0.
    EXPECT_EQ(U(FormatDecimalFloat(point, 1, 23.96f)), u"24.0");
    EXPECT_EQ(U(FormatDecimalFloat(point, 2, 23.96f)), u"23.96");
}

}  // namespace
