/*
 * Checks number texts in two ways: fixed rows with hand-written results, and wide runs against the
 * C library. The runs all go through ExpectLibraryText, which rounds the value itself, prints the
 * quotient with snprintf and compares both the wide text and the byte form with it. The formatter
 * writes digits directly below a scaled count of 10^15 and uses snprintf beyond it, so the runs
 * choose values on both sides of that limit. The listed rows cover what the helper's plain integer
 * cast cannot take, such as infinities and values that are not numbers.
 */
#include "foundation/format/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "foundation/messages/catalogue_test_support.h"

namespace {

TEST(NumberFormatTest, HexAndUnsigned) {
    struct Case {
        int32_t value;
        const char16_t* hex;
        const char16_t* unsigned_text;
    };
    // Negative inputs show that the 32 bits are reread as unsigned: INT32_MIN has only its top bit
    // set, which prints as 80000000 and 2147483648.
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
    // A decimal setting of 2 must still print a point, since only exactly 1 selects the comma.
    const UserPrefs_t other = Prefs(2, 0, 0, 0, 2);
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct Case {
        const UserPrefs_t* prefs;
        int32_t decimals;
        double value;
        const char16_t* text;
    };
    // 0.125 is exact in binary, so with two decimals it is a true tie: 12.5 + 0.5 = 13 gives 0.13.
    // Decimal counts 5 and -1 are taken as 3. -0.04 with one decimal becomes -0.4 - 0.5 = -0.9,
    // truncated to a zero without a sign. For 1e300 the count stops at the 64-bit maximum; divided
    // by 1000 it is about 9223372036854775.8, and doubles of that size are 2 apart, so
    // 9223372036854776 is printed.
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
    // One decimal rounds up through the whole digit: 239.6 + 0.5 = 240.1 is cut to 240, hence
    // 24.0.
    EXPECT_EQ(U(FormatDecimalFloat(point, 1, 23.96f)), u"24.0");
    EXPECT_EQ(U(FormatDecimalFloat(point, 2, 23.96f)), u"23.96");
}

// FormatDecimal and its byte form against the library's "%.Nf" of the
// rounded quotient (its point made a comma as the preferences say).
void ExpectLibraryText(const UserPrefs_t& prefs, int32_t decimals, double scale, double value) {
    // The rounded count is whole: a zero has no sign.
    const auto count =
        static_cast<int64_t>(std::trunc(value * scale + (value >= 0.0 ? 0.5 : -0.5)));
    // Dividing the whole count, not printing the value itself, keeps snprintf from making its own
    // decision on ties.
    const double rounded = static_cast<double>(count) / scale;
    char expected[64];
    std::snprintf(expected, sizeof expected, "%.*f", decimals, rounded);
    if (prefs.decimal_comma == 1) {
        // With no decimals there is no point to find, and strchr then returns null.
        if (char* point = std::strchr(expected, '.')) {
            *point = ',';
        }
    }
    std::u16string wide(expected, expected + std::strlen(expected));
    EXPECT_EQ(U(FormatDecimal(prefs, decimals, value)), wide) << value << " with " << decimals;
    char bytes[kDecimalTextBytes];
    // The byte form writes no terminator, so the string below must be built from the returned
    // count.
    const int32_t n = FormatDecimalBytes(prefs, decimals, value, bytes);
    EXPECT_EQ(std::string(bytes, static_cast<size_t>(n)), expected)
        << value << " with " << decimals;
}

TEST(NumberFormat, DecimalTextsAreThoseOfTheLibraryPrintingTheRoundedValue) {
    // The digits written directly against the library's "%.Nf" of the
    // rounded quotient, on both sides of the 10^15 limit of the direct way.
    UserPrefs_t point = kDefaultUserPrefs;
    point.decimal_comma = 0;
    const double values[] = {0.0,
                             -0.0,
                             0.005,
                             -0.005,
                             0.995,
                             12.5,
                             -12.345,
                             999999.99,
                             1234567.891,
                             1e12 + 0.25,
                             -1e12,
                             9.99e14,
                             999999999999999.0,
                             1e15,
                             -1e15,
                             123456789012345.6,
                             3e15,
                             2.5e-4,
                             0.0004999,
                             -0.0005};
    for (int32_t decimals = 0; decimals <= 3; ++decimals) {
        const double scale = decimals == 0 ? 1 : decimals == 1 ? 10 : decimals == 2 ? 100 : 1000;
        for (const double base : values) {
            // The factors 7/3 and -1/11 add long fractions and the opposite sign. The largest
            // value is 3e15 * 7 / 3 = 7e15, which three decimals scale to 7e18, still below 2^63
            // (about 9.22e18) as the helper's cast requires.
            for (const double value : {base, base * 7.0 / 3.0, -base / 11.0}) {
                ExpectLibraryText(point, decimals, scale, value);
            }
        }
    }
}

TEST(NumberFormat, ASeededSweepGivesTheLibrarysTextsAsTextAndAsBytes) {
    // Counts of every length up to beyond 10^15, with either decimal mark;
    // the byte form is the same text.
    std::mt19937_64 random(20261219);
    UserPrefs_t prefs = kDefaultUserPrefs;
    for (int32_t k = 0; k < 20000; ++k) {
        const int32_t decimals = static_cast<int32_t>(random() % 4);
        const double scale = decimals == 0 ? 1 : decimals == 1 ? 10 : decimals == 2 ? 100 : 1000;
        // The exponent runs from -3 to 15, so magnitudes go from 0.001 to 10^15. With three
        // decimals a count stays within 10^18 and fits the helper's 64-bit cast.
        const double magnitude = std::pow(10.0, static_cast<double>(random() % 19) - 3.0);
        const double value = std::uniform_real_distribution<double>(-magnitude, magnitude)(random);
        prefs.decimal_comma = static_cast<int32_t>(random() % 2);
        ExpectLibraryText(prefs, decimals, scale, value);
    }
}

TEST(NumberFormat, CountsAtEachPowerOfTenKeepTheirDigitsAndPadding) {
    // Whole parts on both sides of every power of ten up to the 10^15 limit
    // (where the count of whole digits changes), with each decimal count
    // and either mark, and counts below one whole, which pad zeros.
    UserPrefs_t prefs = kDefaultUserPrefs;
    for (int32_t comma = 0; comma <= 1; ++comma) {
        prefs.decimal_comma = comma;
        for (int32_t decimals = 0; decimals <= 3; ++decimals) {
            const double scale = decimals == 0   ? 1
                                 : decimals == 1 ? 10
                                 : decimals == 2 ? 100
                                                 : 1000;
            // Powers of ten up to 10^15 are exact doubles, so repeated multiplication meets the
            // upper bound exactly and the last step is included.
            for (double power = 1; power <= 1e15; power *= 10) {
                for (const double whole : {power - 1, power, power + 1}) {
                    // The undivided values put the change of length in the whole part, the divided
                    // ones in the scaled count. With three decimals, whole 1 also gives 0.001,
                    // which needs zeros after the mark.
                    for (const double value : {whole, -whole, whole / scale, -whole / scale}) {
                        ExpectLibraryText(prefs, decimals, scale, value);
                    }
                }
            }
        }
    }
}

}  // namespace
