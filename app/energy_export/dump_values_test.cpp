#include "app/energy_export/dump_values.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>

#include "platform/time_zone.h"

namespace {

// Seconds of a UTC calendar moment.
int32_t Utc(int y, int mo, int d, int h, int mi, int s) {
    return static_cast<int32_t>(platform::DaysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s);
}

class ProcessZone : public ::testing::Test {
protected:
    void TearDown() override { platform::SetProcessTimeZone(0); }
};

TEST_F(ProcessZone, TimeStampIsReadInTheProcessZoneWithoutDaylightSaving) {
    platform::SetProcessTimeZone(-540);  // nine hours ahead of UTC
    EXPECT_EQ(ParseTimeStampA("20261217093000"), Utc(2026, 12, 17, 0, 30, 0));
    // A zone with daylight saving: summer stamps are still read as standard time.
    const platform::ProcessDstRule start{3, 5, 0, 2};
    const platform::ProcessDstRule end{10, 5, 0, 3};
    platform::SetProcessTimeZone(-60, &start, &end);
    EXPECT_EQ(ParseTimeStampA("20260701120000"), Utc(2026, 7, 1, 11, 0, 0));
    EXPECT_EQ(ParseTimeStampA("20260101120000"), Utc(2026, 1, 1, 11, 0, 0));
}

TEST_F(ProcessZone, TimeStampPiecesAndTheirFailures) {
    const struct {
        const char* text;
        int32_t expected;
    } cases[] = {
        {"20261217093000", Utc(2026, 12, 17, 9, 30, 0)},
        {"20261217", Utc(2026, 12, 17, 0, 0, 0)},           // hour, minute, second read 0
        {"20261217093000\r", Utc(2026, 12, 17, 9, 30, 0)},  // only 14 characters count
        {"2026121709300099", Utc(2026, 12, 17, 9, 30, 0)},
        {"20261317000000", Utc(2027, 1, 17, 0, 0, 0)},   // month 13 carries over
        {"20260230250000", Utc(2026, 3, 3, 1, 0, 0)},    // 30 February, hour 25
        {"2026xx17000000", Utc(2025, 12, 17, 0, 0, 0)},  // a non-numeric month reads 0
        {"19700101000000", 0},
        {"19691231235959", -1},  // before 1970
        {"20380119031408", -1},  // beyond the 32-bit range
        {"", -1},                // year 0
        {"abc", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseTimeStampA(c.text), c.expected) << c.text;
    }
    EXPECT_EQ(ParseTimeStampA(nullptr), -1);
}

TEST_F(ProcessZone, TheHourlyReaderGivesWhatEachStampGivesAlone) {
    const platform::ProcessDstRule start{3, 5, 0, 2};
    const platform::ProcessDstRule end{10, 5, 0, 3};
    platform::SetProcessTimeZone(-60, &start, &end);
    CTimeStampReader reader;
    char stamp[32];
    // Every 7 minutes of 2026 (both changes of daylight saving included), at
    // varying seconds.
    for (int64_t t = 0; t < 366 * 86400; t += 7 * 60 + 13) {
        const platform::CalendarFields f = platform::CivilFromSeconds(1767225600 + t);
        std::snprintf(stamp, sizeof stamp, "%04d%02d%02d%02d%02d%02d", f.year + 1900, f.month + 1,
                      f.day, f.hour, f.minute, f.second);
        ASSERT_EQ(reader.Read(stamp), ParseTimeStampA(stamp)) << stamp;
    }
    for (const char* text :
         {"20261217097500", "20261217093075", "2026121709-100", "19700101000000", "19691231235959",
          "20380119031407", "20380119031408", "2038011903", "20380119035959", "", "x"}) {
        EXPECT_EQ(reader.Read(text), ParseTimeStampA(text)) << text;
    }
    EXPECT_EQ(reader.Read(nullptr), -1);
}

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
