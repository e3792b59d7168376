#include "app/energy_export/dump_values.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/time_zone.h"

namespace {

TEST(DumpValues, IntegersReadAsTheRuntimeLibraryReadsThemAndSaturate) {
    const struct {
        const char* text;
        int32_t expected;
    } cases[] = {
        {"42", 42},
        {"  -17x", -17},
        {"+5", 5},
        {"\t\r 9", 9},
        {"x9", 0},
        {"", 0},
        {"-", 0},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"99999999999999999999", INT32_MAX},
        {"-99999999999999999999", INT32_MIN},
        {"12\r", 12},
        {"0", 0},
        {"000000012", 12},
        {"123456789", 123456789},
        {"1234567890", 1234567890},
        {"0000000001234", 1234},
        {"7 ", 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextToInt(c.text), c.expected) << c.text;
    }
    EXPECT_EQ(TextToInt(nullptr), 0);
}

TEST(DumpValues, FloatsAreFiniteWhateverTheText) {
    EXPECT_FLOAT_EQ(TextToFloat("12.5"), 12.5f);
    EXPECT_FLOAT_EQ(TextToFloat("-3.25\r"), -3.25f);
    EXPECT_FLOAT_EQ(TextToFloat("x"), 0.0f);
    for (const char* text : {"nan", "inf", "-inf", "1e999", "-infinity", "NAN(123)"}) {
        EXPECT_EQ(TextToFloat(text), 0.0f) << text;
        EXPECT_EQ(TextToDouble(text), 0.0) << text;
    }
    EXPECT_EQ(TextToFloat("1e300"), FLT_MAX);
    EXPECT_EQ(TextToFloat("-1e300"), -FLT_MAX);
    EXPECT_DOUBLE_EQ(TextToDouble("1234567.8"), 1234567.8);
}

constexpr ValueRead kFull = ValueRead::kInFull;
constexpr ValueRead kComma = ValueRead::kUpToDecimalComma;
constexpr ValueRead kPart = ValueRead::kInPart;

TEST(DumpValues, ReadingThatStopsAtADecimalCommaIsSaid) {
    const struct {
        const char* text;
        double value;
        ValueRead read;
    } cases[] = {
        {"22,5", 22.0, kComma},    {"-0,25", -0.0, kComma},  {",5", 0.0, kComma},
        {"1e3,5", 1000.0, kComma}, {"22.5", 22.5, kFull},    {"22,", 22.0, kPart},
        {"22,x", 22.0, kPart},     {"1,000.5", 1.0, kComma}, {"22;5", 22.0, kPart},
        {"22.50\r", 22.5, kFull},  {"\"0\"", 0.0, kPart},    {"\"22.5\"", 0.0, kPart},
        {"22.5 ", 22.5, kFull},    {" 22.5", 22.5, kFull},   {"1e2", 100.0, kFull},
        {"12abc", 12.0, kPart},    {"abc", 0.0, kPart},      {"0x10", 16.0, kFull},
    };
    for (const auto& c : cases) {
        ValueRead read = kFull;
        EXPECT_EQ(TextToDouble(c.text, &read), c.value) << c.text;
        EXPECT_EQ(read, c.read) << c.text;
        read = kFull;
        EXPECT_EQ(TextToFloat(c.text, &read), static_cast<float>(c.value)) << c.text;
        EXPECT_EQ(read, c.read) << c.text;
    }
}

TEST(DumpValues, IntegerReadingThatStopsShortIsSaid) {
    const struct {
        const char* text;
        int32_t value;
        ValueRead read;
    } cases[] = {
        {"60", 60, kFull},
        {" 60", 60, kFull},
        {"60\r", 60, kFull},
        {"-7", -7, kFull},
        {"1234567890", 1234567890, kFull},
        {"60.0", 60, kPart},
        {"\"60\"", 0, kPart},
        {"", 0, kPart},
        {"6,5", 6, kComma},
        {"x", 0, kPart},
    };
    for (const auto& c : cases) {
        ValueRead read = kFull;
        EXPECT_EQ(TextToInt(c.text, &read), c.value) << c.text;
        EXPECT_EQ(read, c.read) << c.text;
    }
}

// One reading serves all the values of a row: a value read in full, also by
// the general rule (white space, an exponent), leaves what an earlier value
// of the row set.
TEST(DumpValues, AValueReadInFullKeepsWhatAnEarlierOneSaid) {
    const struct {
        const char* first;
        const char* then;
        ValueRead as_numbers;
        ValueRead as_integers;
    } cases[] = {
        {"24,5", "2.4e1", kComma, kPart}, {"24,5", " 24", kComma, kComma},
        {"\"24\"", " 24", kPart, kPart},  {"\"24\"", "24.0 ", kPart, kPart},
        {"x", "0x10", kPart, kPart},      {"24", " 24", kFull, kFull},
    };
    for (const auto& c : cases) {
        ValueRead read = kFull;
        (void)TextToDouble(c.first, &read);
        (void)TextToDouble(c.then, &read);
        EXPECT_EQ(read, c.as_numbers) << c.first << ", " << c.then;
        read = kFull;
        (void)TextToInt(c.first, &read);
        (void)TextToInt(c.then, &read);
        EXPECT_EQ(read, c.as_integers) << c.first << ", " << c.then << " as integers";
    }
}

// The value the run-time library reads, held finite.
double LibraryDouble(const char* text) {
    const double value = std::strtod(text, nullptr);
    return std::isfinite(value) ? value : 0.0;
}

uint64_t BitsOf(double value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// TextToDouble and TextToFloat give the run-time library's double (every
// bit of it, the sign of zero included) and its float.
void ExpectLibraryValue(const std::string& text) {
    const double expected = LibraryDouble(text.c_str());
    ASSERT_EQ(BitsOf(TextToDouble(text.c_str())), BitsOf(expected)) << '"' << text << '"';
    const float expected_float = expected > FLT_MAX    ? FLT_MAX
                                 : expected < -FLT_MAX ? -FLT_MAX
                                                       : static_cast<float>(expected);
    const float got = TextToFloat(text.c_str());
    ASSERT_EQ(std::memcmp(&got, &expected_float, sizeof got), 0) << '"' << text << '"';
}

TEST(DumpValues, DecimalsReadAsTheRuntimeLibraryReadsThemBitForBit) {
    for (const char* text : {"0",
                             "-0",
                             "+0",
                             "-0.0",
                             "0.",
                             "-.0",
                             ".5",
                             "-.5",
                             "5.",
                             ".",
                             "-",
                             "+",
                             "",
                             "+-5",
                             "72.02",
                             "-3.25",
                             "0.1",
                             "0.2",
                             "0.3",
                             "2.675",
                             "999999.99",
                             "-100000",
                             "1234567.8",
                             "123456789012345",
                             "1234567890123456",
                             "12345678901234567890",
                             "123456789012345.5",
                             "99999999999999.9",
                             "0.000000000000000000001",
                             "0.0000000000000000000001",
                             "0.00000000000000000000001",
                             "1.0000000000000000000000",
                             "000000000000000000000001.5",
                             "9007199254740993",
                             "9007199254740992.5",
                             "4.35",
                             "0.1e1",
                             "1e5",
                             "1E-3",
                             "1.5e",
                             "0x1p3",
                             "0X10",
                             "inf",
                             "-inf",
                             "nan",
                             "1e400",
                             "-1e400",
                             "1e-400",
                             "4.9e-324",
                             "1.7976931348623157e308",
                             " 1.5",
                             "\t2",
                             "1.5 ",
                             "1.5\r",
                             "1.5x",
                             "1..5",
                             "1.2.3",
                             "--1",
                             "3.402823466e38",
                             "3.402823467e38",
                             "-3.5e38"}) {
        ExpectLibraryValue(text);
    }
}

TEST(DumpValues, DecimalsOfEveryFormReadAsTheRuntimeLibraryReadsThem) {
    // A seeded sweep of signs, digit counts before and after the point,
    // leading and trailing zeros and the odd tail that leaves the usual form.
    std::mt19937 random(1226);
    const char* const kSigns[] = {"", "", "-", "+"};
    const char* const kTails[] = {"", "", "", "", "", "", "e3", "E-7", " ", "\r", "x", ".", "e"};
    auto digits = [&](int n) {
        std::string text;
        for (int i = 0; i < n; ++i) {
            const int kind = static_cast<int>(random() % 8);
            text += static_cast<char>('0' + (kind == 0 ? 0 : kind == 1 ? 9 : random() % 10));
        }
        return text;
    };
    for (int i = 0; i < 300000; ++i) {
        std::string text = kSigns[random() % 4];
        text += std::string(random() % 4 == 0 ? random() % 4 : 0, '0');
        text += digits(static_cast<int>(random() % 19));
        if (random() % 3 != 0) {
            text += '.';
            text += digits(static_cast<int>(random() % 26));
        }
        text += kTails[random() % std::size(kTails)];
        ExpectLibraryValue(text);
    }
}

TEST(DumpValues, OnlyTheExactWordTrueIsTrue) {
    EXPECT_EQ(IsTrueText("true"), 1);
    for (const char* text : {"TRUE", "1", "true\r", " true", "truex", ""}) {
        EXPECT_EQ(IsTrueText(text), 0) << text;
    }
    EXPECT_EQ(IsTrueText(nullptr), 0);
}

TEST(DumpValues, SameLocalHourComparesYearMonthDayAndHourOnly) {
    platform::CalendarFields a;
    a.year = 126;
    a.month = 11;
    a.day = 17;
    a.hour = 10;
    a.minute = 5;
    platform::CalendarFields b = a;
    b.minute = 59;
    b.second = 30;
    EXPECT_TRUE(IsSameLocalHour(a, b));
    b.hour = 11;
    EXPECT_FALSE(IsSameLocalHour(a, b));
    b = a;
    b.day = 18;
    EXPECT_FALSE(IsSameLocalHour(a, b));
    EXPECT_FALSE(IsSameLocalHour(a, kNoLocalHour));
}

}  // namespace
