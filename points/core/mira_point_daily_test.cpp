// The point base's run counting: the 20-second cycle, closing a day, the
// clock check after loading and the trend ring, with record values that lie
// outside their ranges.
#include <gtest/gtest.h>

#include "points/core/mira_point.h"
#include "points/core/point_test_support.h"

namespace {

// Each OnCycle call adds 20 seconds to the run time while counting is on, and to the continuous
// run time only if continuous counting is on as well. That is why the two counts end 20 apart, at
// 60 and 40.
TEST(MiraPointDailyTest, CycleCountsOnlyWhileRunning) {
    TestPoint point;
    point.OnCycle(0);  // counting on state 2 after construction
    EXPECT_EQ(point.m_nRunTime, 0);

    point.SetRunning(1);
    point.OnCycle(0);
    EXPECT_EQ(point.m_nRunTime, 20);
    EXPECT_EQ(point.GetContRunTime(), 0);  // continuous counting off

    point.SetContRunCounting(1);
    point.OnCycle(0);
    point.OnCycle(0);
    EXPECT_EQ(point.m_nRunTime, 60);
    EXPECT_EQ(point.GetContRunTime(), 40);
    EXPECT_EQ(point.m_nMaxRun, 40);  // the longest run follows

    // After the reset the next cycle brings the continuous count to 20 only, which is not above
    // 40, so the longest run keeps its value. Without the reset it would have risen to 60.
    point.ResetContRunTime();
    point.OnCycle(0);
    EXPECT_EQ(point.m_nMaxRun, 40);
}

// Four closings fill entries 0 to 3 and bring the index round to 0 again. Each closing also zeroes
// the longest run, so the loop sets it anew for every day.
TEST(MiraPointDailyTest, ClosingDays) {
    TestPoint point;
    point.m_nRunCount = 3;
    for (int32_t day = 1; day <= 4; ++day) {
        point.m_nRunTime = day * 100;
        point.m_nMaxRun = day;
        point.CloseDailyData(day * 86400, 0);
        EXPECT_EQ(point.m_nMaxRun, 0);
    }
    EXPECT_EQ(point.GetDailyIndex(), 0);
    for (int32_t k = 0; k < kDailyEntries; ++k) {
        EXPECT_EQ(point.GetDailyData(k), (DailyData_t{(k + 1) * 86400, 3, (k + 1) * 100, k + 1}));
    }

    // The same time as the entry before the index rewrites that entry.
    point.m_nRunTime = 999;
    // The index is 0, so the entry before it is 3, whose create time is 345600, the time passed
    // here. The slot moves back to 3 and the index becomes (3 + 1) % 4 = 0 again.
    point.CloseDailyData(4 * 86400, 0);
    EXPECT_EQ(point.GetDailyIndex(), 0);
    // The entry's time field holds the counted run time; the moment of closing is in create_time.
    EXPECT_EQ(point.GetDailyData(3).time, 999);
    EXPECT_EQ(point.GetDailyData(0).create_time, 86400);
}

TEST(MiraPointDailyTest, ClosingADayFeedsTheTrendRingUnlessFlagged) {
    TestPoint point;
    point.CloseDailyData(100, 0);  // no ring: nothing more
    point.InitTrendRing();
    ASSERT_NE(point.Ring(), nullptr);
    EXPECT_EQ(point.Ring()->count, kTrendRingSize);

    point.m_nRunTime = 50;
    point.CloseDailyData(200, 0);
    EXPECT_EQ(point.Ring()->entries[0], (TrendEntry_t{200, 50}));
    EXPECT_EQ(point.Ring()->position, 1);
    // Flag 1 still writes the daily entry but keeps the ring as it is, so the position stays at 1
    // and the next sample goes to slot 1.
    point.CloseDailyData(300, 1);
    EXPECT_EQ(point.Ring()->position, 1);

    point.m_nRunTime = 70;
    point.AddTrendSample(400);
    EXPECT_EQ(point.Ring()->entries[1], (TrendEntry_t{400, 70}));

    point.Ring()->position = kTrendRingSize - 1;
    point.AddTrendSample(500);
    EXPECT_EQ(point.Ring()->position, 0);

    point.InitTrendRing();  // the same ring, emptied
    EXPECT_EQ(*point.Ring(), TrendRing_t{});
}

// Each case closes one day with raw record values. Index 7 is held to 3 and -4 to 0; a ring count
// of 0 or -5 is held to 1; a position outside the held count starts again at 0. Count 10 with
// position 9 is valid, so slot 9 is written.
TEST(MiraPointDailyTest, RecordValuesOutsideTheirRangesStayInside) {
    struct Case {
        int32_t daily_index;
        int32_t ring_count;
        int32_t ring_position;
        int32_t written_entry;
        int32_t written_slot;
    };
    const Case cases[] = {
        {7, kTrendRingSize, 500, 3, 0}, {-4, 0, -1, 0, 0}, {INT32_MIN, INT32_MAX, INT32_MAX, 0, 0},
        {INT32_MAX, 10, 9, 3, 9},       {2, -5, 0, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.daily_index);
        TestPoint point;
        point.InitTrendRing();
        point.SetDailyIndexRaw(c.daily_index);
        point.Ring()->count = c.ring_count;
        point.Ring()->position = c.ring_position;
        point.m_nRunTime = 11;
        point.CloseDailyData(1234, 0);
        EXPECT_EQ(point.GetDailyData(c.written_entry).create_time, 1234);
        EXPECT_EQ(point.Ring()->entries[c.written_slot], (TrendEntry_t{1234, 11}));
        EXPECT_GE(point.GetDailyIndex(), 0);
        EXPECT_LT(point.GetDailyIndex(), kDailyEntries);

        // The closing has just stored an index in range, so the raw one is put back to take the
        // clock check through the same clamp.
        point.SetDailyIndexRaw(c.daily_index);
        point.CheckDailyDataTime(0);
    }
}

TEST(MiraPointDailyTest, ClockSetBackClearsTheLastEntry) {
    const int32_t now = 1'700'000'000;
    struct Case {
        int32_t offset;
        bool cleared;
    };
    // The limit is strict: an entry 600 seconds ahead of the clock is kept, one 601 ahead is
    // cleared. Clearing also moves the index back from 2 to 1, so that the next closing reuses the
    // emptied entry.
    for (const Case& c : {Case{601, true}, Case{600, false}, Case{-86400, false}}) {
        SCOPED_TRACE(c.offset);
        TestPoint point;
        point.SetDailyEntry(1, DailyData_t{now + c.offset, 1, 2, 3});
        point.SetDailyIndexRaw(2);
        point.CheckDailyDataTime(now);
        EXPECT_EQ(point.GetDailyIndex(), c.cleared ? 1 : 2);
        EXPECT_EQ(point.GetDailyData(1).create_time == 0, c.cleared);
    }
    // Index 0: the entry before it is entry 3; a time near the end of the
    // 32-bit range does not overflow the comparison.
    TestPoint point;
    point.SetDailyEntry(3, DailyData_t{INT32_MAX, 1, 1, 1});
    // INT32_MAX - 100 + 600 no longer fits 32 bits. In 64 bits the limit lies 500 above the
    // entry's time, so the entry stays.
    point.CheckDailyDataTime(INT32_MAX - 100);
    EXPECT_EQ(point.GetDailyIndex(), 0);
    // Here the limit is INT32_MAX - 1, one below the entry's time, so entry 3 is cleared and
    // becomes the index.
    point.CheckDailyDataTime(INT32_MAX - 601);
    EXPECT_EQ(point.GetDailyIndex(), 3);
}

TEST(MiraPointDailyTest, DayEndIsOneMinuteBeforeMidnight) {
    const int32_t end = CMiraPoint::GetDayEndTime(2024, 3, 1);
    const int32_t next = CMiraPoint::GetDayEndTime(2024, 3, 2);
    EXPECT_EQ(next - end, 86400);
    EXPECT_EQ(CMiraPoint::GetDayEndTime(2024, 2, 29) + 86400, end);  // a leap day
}

}  // namespace
