#include "foundation/time/utl_time.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <new>
#include <string>

#include "platform/time_zone.h"

namespace {

// The settings zone of a central-European controller: bias -60, daylight
// saving from the last Sunday of March 02:00 to the last Sunday of October
// 03:00.
platform::TimeZoneInfo CentralEurope() {
    platform::TimeZoneInfo z;
    z.bias = -60;
    z.daylight_date.month = 3;
    z.daylight_date.day = 5;
    z.daylight_date.hour = 2;
    z.standard_date.month = 10;
    z.standard_date.day = 5;
    z.standard_date.hour = 3;
    z.daylight_bias = -60;
    return z;
}

std::string Fields(const CUtlTime& t) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d w%d y%d d%d", t.GetYear(),
                  t.GetMonth(), t.GetDay(), t.GetHour(), t.GetMinute(), t.GetSecond(),
                  t.GetWeekday(), t.GetYearDay(), t.GetDstFlag());
    return text;
}

class UtlTimeTest : public testing::Test {
protected:
    void SetUp() override {
        platform::SetProcessTimeZone(0);
        SetSettingsTimeZone(platform::TimeZoneInfo{});
    }
    void TearDown() override { SetUp(); }
};

TEST_F(UtlTimeTest, DefaultIsNewYear1996InTheProcessZone) {
    EXPECT_EQ(CUtlTime().GetSeconds(), 820454400);
    platform::SetProcessTimeZone(-540);
    const CUtlTime t;
    EXPECT_EQ(t.GetSeconds(), 820454400 - 9 * 3600);
    EXPECT_EQ(Fields(t), "1996-01-01 00:00:00 w1 y0 d0");
}

TEST_F(UtlTimeTest, SecondsAreBrokenDownInTheSettingsZoneOnly) {
    // Without a settings zone: UTC.
    EXPECT_EQ(Fields(CUtlTime(1711846800)), "2024-03-31 01:00:00 w0 y0 d0");
    SetSettingsTimeZone(CentralEurope());
    // The process zone takes no part.
    platform::SetProcessTimeZone(300);
    struct Case {
        int32_t seconds;
        const char* fields;
    };
    const Case cases[] = {
        {1711846799, "2024-03-31 01:59:59 w0 y0 d0"},
        {1711846800, "2024-03-31 03:00:00 w0 y0 d0"},
        {1729990799, "2024-10-27 02:59:59 w0 y0 d0"},
        {1729990800, "2024-10-27 02:00:00 w0 y0 d0"},
        // Weekday, day of year and daylight flag read 0 whatever the day.
        {1782864000, "2026-07-01 02:00:00 w0 y0 d0"},
        {INT32_MIN, "1901-12-13 21:45:52 w0 y0 d0"},
        {INT32_MAX, "2038-01-19 04:14:07 w0 y0 d0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Fields(CUtlTime(c.seconds)), c.fields) << c.seconds;
    }
}

// A zone half an hour off the whole hours (India: bias -330).
platform::TimeZoneInfo HalfHourOff() {
    platform::TimeZoneInfo z;
    z.bias = -330;
    return z;
}

TEST_F(UtlTimeTest, HourTimesBreakDownAsEachTimeOnItsOwn) {
    // Every zone kind: none, whole hours with both daylight changes, half an
    // hour off; the times around the changes, the 32-bit ends and negative
    // seconds, each asked twice (the second from the hour's entry).
    const platform::TimeZoneInfo zones[] = {platform::TimeZoneInfo{}, CentralEurope(),
                                            HalfHourOff()};
    const int32_t centres[] = {1711846800, 1729990800, 0, -1, -3600, INT32_MIN, INT32_MAX - 3599};
    for (auto zone : zones) {
        SetSettingsTimeZone(zone);
        CUtlHourTimes hours;
        for (int pass = 0; pass < 2; ++pass) {
            for (const int32_t centre : centres) {
                for (int64_t step = -7300; step <= 7300; step += 61) {
                    const int64_t wide = int64_t{centre} + step;
                    if (wide < INT32_MIN || wide > INT32_MAX) {
                        continue;
                    }
                    const auto seconds = static_cast<int32_t>(wide);
                    const CUtlTime made = hours.Make(seconds);
                    ASSERT_EQ(made.GetSeconds(), seconds);
                    ASSERT_EQ(Fields(made), Fields(CUtlTime(seconds))) << seconds;
                }
            }
        }
    }
}

TEST_F(UtlTimeTest, HourTimesOfYearsInAnyOrderBreakDownAsEachOnItsOwn) {
    // Hours over seventy years in a scrambled order, so that each hour's
    // entry is taken by others and made again, in a zone with daylight
    // saving and one half an hour off.
    for (auto zone : {CentralEurope(), HalfHourOff()}) {
        SetSettingsTimeZone(zone);
        CUtlHourTimes hours;
        uint32_t scramble = 777;
        for (int i = 0; i < 100000; ++i) {
            scramble = scramble * 1103515245u + 12345u;
            const auto seconds = static_cast<int32_t>(scramble % (70u * 365 * 86400));
            ASSERT_EQ(Fields(hours.Make(seconds)), Fields(CUtlTime(seconds))) << seconds;
        }
    }
}

TEST_F(UtlTimeTest, HourTimesSharingTheirHoursBreakDownAsEachOnItsOwn) {
    // Two readers sharing one table take turns over scrambled hours of
    // seventy years (each slot taken by others and made again) and the ends
    // of the seconds' range: each hour either made or read as the other
    // made it.
    for (auto zone : {CentralEurope(), HalfHourOff()}) {
        SetSettingsTimeZone(zone);
        CSharedHourTimes shared;
        CUtlHourTimes readers[] = {CUtlHourTimes(&shared), CUtlHourTimes(&shared)};
        uint32_t scramble = 4242;
        for (int i = 0; i < 100000; ++i) {
            scramble = scramble * 1103515245u + 12345u;
            const auto seconds = static_cast<int32_t>(scramble % (70u * 365 * 86400));
            ASSERT_EQ(Fields(readers[i % 2].Make(seconds)), Fields(CUtlTime(seconds))) << seconds;
        }
        for (const int32_t seconds :
             {INT32_MIN, INT32_MIN + 3599, -1, 0, INT32_MAX - 3599, INT32_MAX}) {
            for (CUtlHourTimes& reader : readers) {
                ASSERT_EQ(Fields(reader.Make(seconds)), Fields(CUtlTime(seconds))) << seconds;
            }
        }
    }
}

TEST_F(UtlTimeTest, SetConvertsThroughTheProcessZone) {
    platform::SetProcessTimeZone(-540);
    CUtlTime t;
    ASSERT_EQ(t.Set(2026, 12, 17, 8, 15), 1);
    EXPECT_EQ(t.GetSeconds(), 1797462900);
    EXPECT_EQ(Fields(t), "2026-12-17 08:15:00 w4 y350 d0");
    // Out-of-range fields carry over.
    ASSERT_EQ(t.Set(2013, 2, 29, 24, 0), 1);
    EXPECT_EQ(Fields(t), "2013-03-02 00:00:00 w6 y60 d0");

    // Outside the 32-bit range: 0, time unchanged.
    const CUtlTime before = t;
    struct Bad {
        int32_t year, month, day, hour, minute;
    };
    const Bad bad[] = {{1970, 1, 1, 8, 59},        {2038, 1, 19, 12, 15},
                       {1969, 12, 31, 23, 0},      {INT32_MIN, 1, 1, 0, 0},
                       {2000, INT32_MIN, 1, 0, 0}, {INT32_MAX, 12, 31, 0, 0}};
    for (const Bad& b : bad) {
        EXPECT_EQ(t.Set(b.year, b.month, b.day, b.hour, b.minute), 0) << b.year;
        EXPECT_EQ(t.GetSeconds(), before.GetSeconds());
        EXPECT_EQ(Fields(t), Fields(before));
    }
}

TEST_F(UtlTimeTest, SetLetsTheProcessZoneDecideDaylightSaving) {
    const platform::ProcessDstRule start{3, 5, 0, 2};
    const platform::ProcessDstRule end{10, 5, 0, 3};
    platform::SetProcessTimeZone(-60, &start, &end);
    CUtlTime t;
    ASSERT_EQ(t.Set(2024, 7, 1, 12, 0), 1);
    EXPECT_EQ(t.GetSeconds(), 1719828000);
    EXPECT_EQ(t.GetDstFlag(), 1);
    testing::internal::CaptureStdout();
    t.Print();
    CUtlTime(1719828000).Print();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "2024/07/01 12:00.00 (in DST)2024/07/01 10:00.00");
}

TEST_F(UtlTimeTest, NowIsTheCurrentMoment) {
    const int64_t before = std::time(nullptr);
    const CUtlTime now = CUtlTime::Now();
    EXPECT_GE(now.GetSeconds(), before);
    EXPECT_LE(now.GetSeconds(), before + 2);
}

TEST_F(UtlTimeTest, ConstructAtTakesTheRecordsLeadingSeconds) {
    const unsigned char record[8] = {0x80, 0x00, 0x46, 0x30, 0xAA, 0xBB, 0xCC, 0xDD};
    alignas(CUtlTime) unsigned char place[sizeof(CUtlTime)];
    CUtlTime* t = ConstructUtlTimeAt(place, record);
    ASSERT_EQ(static_cast<void*>(t), static_cast<void*>(place));
    EXPECT_EQ(t->GetSeconds(), 0x30460080);
    t->~CUtlTime();
    EXPECT_EQ(ConstructUtlTimeAt(nullptr, record), nullptr);
    EXPECT_EQ(ConstructUtlTimeAt(place, nullptr), nullptr);
}

}  // namespace
