#include "foundation/time/time_stamp.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "foundation/time/time_stamp_test_support.h"
#include "platform/time_zone.h"

namespace {

// Seconds of a UTC calendar moment (month 1..12).
int32_t Utc(int y, int mo, int d, int h, int mi, int s) {
    return static_cast<int32_t>(platform::DaysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s);
}

TEST(TimeStamp, PiecesOfUsualShortAndMalformedStamps) {
    // Fields as written: year, month 1..12, day, hour, minute, second.
    const struct {
        const char* text;
        int32_t year, month, day, hour, minute, second;
    } cases[] = {
        {"20261217093015", 2026, 12, 17, 9, 30, 15},
        {"2026121709301599", 2026, 12, 17, 9, 30, 15},  // only 14 characters count
        {"20261217093015\r", 2026, 12, 17, 9, 30, 15},
        {"20261217", 2026, 12, 17, 0, 0, 0},  // short: the missing pieces read 0
        {"2026121", 2026, 12, 1, 0, 0, 0},    // a piece cut by the end reads what is there
        {"2026", 2026, 0, 0, 0, 0, 0},
        {"", 0, 0, 0, 0, 0, 0},
        {"2026xx17000000", 2026, 0, 17, 0, 0, 0},  // bad digits: the piece reads 0
        {"20261x17000000", 2026, 1, 17, 0, 0, 0},  // reading stops at the first other one
        {"2026 1 7-10000", 2026, 1, 7, -1, 0, 0},  // a blank and a sign start a piece
        {"abcdefghijklmn", 0, 0, 0, 0, 0, 0},
        {"20261399999999", 2026, 13, 99, 99, 99, 99},  // out of range: left for the carry
        {"20260000000000", 2026, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const platform::CalendarFields f = TimeStampFields(c.text);
        EXPECT_EQ(f.year, c.year - 1900) << c.text;
        EXPECT_EQ(f.month, c.month - 1) << c.text;
        EXPECT_EQ(f.day, c.day) << c.text;
        EXPECT_EQ(f.hour, c.hour) << c.text;
        EXPECT_EQ(f.minute, c.minute) << c.text;
        EXPECT_EQ(f.second, c.second) << c.text;
        EXPECT_EQ(f.is_dst, 0) << c.text;
    }
}

TEST(TimeStamp, SecondsCarryOutOfRangeFieldsAndRefuseTheRangesEnds) {
    const struct {
        const char* text;
        int32_t seconds;
    } cases[] = {
        {"20261217093015", Utc(2026, 12, 17, 9, 30, 15)},
        {"20261317000000", Utc(2027, 1, 17, 0, 0, 0)},   // month 13: January of the next year
        {"20260017000000", Utc(2025, 12, 17, 0, 0, 0)},  // month 0: December before
        {"20260230000000", Utc(2026, 3, 2, 0, 0, 0)},    // 30 February
        {"20260300000000", Utc(2026, 2, 28, 0, 0, 0)},   // day 0: the last day before
        {"20260101240000", Utc(2026, 1, 2, 0, 0, 0)},    // hour 24
        {"20260101009999", Utc(2026, 1, 1, 1, 40, 39)},  // minute and second 99
        {"2026xx17000000", Utc(2025, 12, 17, 0, 0, 0)},  // a bad month reads 0
        {"20261217", Utc(2026, 12, 17, 0, 0, 0)},
        {"19700101000000", 0},
        {"20380119031407", INT32_MAX},
        {"20380119031408", -1},  // beyond 32 bits
        {"19691231235959", -1},  // before 1970
        {"", -1},                // year 0
        {"x", -1},
    };
    platform::SetProcessTimeZone(0);
    for (const auto& c : cases) {
        EXPECT_EQ(StampSecondsAlone(c.text), c.seconds) << c.text;
    }
}

TEST(TimeStamp, ReadAsStandardTimeOfTheProcessZone) {
    const platform::ProcessDstRule start{3, 5, 0, 2};
    const platform::ProcessDstRule end{10, 5, 0, 3};
    platform::SetProcessTimeZone(-60, &start, &end);  // one hour ahead, summer time
    EXPECT_EQ(StampSecondsAlone("20260701120000"), Utc(2026, 7, 1, 11, 0, 0));
    EXPECT_EQ(StampSecondsAlone("20260101120000"), Utc(2026, 1, 1, 11, 0, 0));
    EXPECT_EQ(StampSecondsAlone("19700101000000"), -1);  // an hour before 1970 UTC
    platform::SetProcessTimeZone(0);
}

TEST(TimeStamp, ProcessZoneStandardTime) {
    const struct {
        const char* text;
        int32_t seconds;
    } utc[] = {
        {"20240301120000", 1709294400},
        {"20240230000000", 1709251200},  // 30 February is 1 March
        {"20231301000000", 1704067200},  // month 13: January of the next year
        {"20240300000000", 1709164800},  // day 0: the last day of February
        {"19700101000000", 0},
        {"20380119031407", INT32_MAX},
        {"20380119031408", -1},  // beyond 32 bits
        {"19691231235959", -1},  // before 1970
        {"", -1},
        {"2024", 1701302400},  // the missing parts read 0
    };
    platform::SetProcessTimeZone(0);
    for (const auto& c : utc) {
        EXPECT_EQ(StampSecondsAlone(c.text), c.seconds) << c.text;
    }
    // UTC+9 with daylight saving from April to October: a summer time is
    // still read as standard time.
    const platform::ProcessDstRule start{4, 1, 0, 2};
    const platform::ProcessDstRule end{10, 5, 0, 3};
    platform::SetProcessTimeZone(-540, &start, &end);
    EXPECT_EQ(StampSecondsAlone("19700101090000"), 0);
    EXPECT_EQ(StampSecondsAlone("20240701090000"), 1719792000);  // 2024-07-01 00:00 UTC
    platform::SetProcessTimeZone(0);
}

}  // namespace
