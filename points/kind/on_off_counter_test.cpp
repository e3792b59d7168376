/*
 * Checks that the run time saturates at both 32-bit ends and that the longest run's stamp follows
 * the point clock.
 */
#include "points/kind/on_off_counter.h"

#include <gtest/gtest.h>

#include <climits>

#include "points/core/point_clock.h"

namespace {

TEST(OnOffCounterTest, RunTimeStaysWithin32Bits) {
    COnOffCounter counter;
    counter.SetRunCounters(INT32_MAX - 10, 3);
    counter.AddRunTime(20);
    EXPECT_EQ(counter.GetRunTime(), INT32_MAX);
    counter.SetRunCounters(INT32_MIN + 5, 3);
    // The plain sum would pass the lower end by 15.
    counter.AddRunTime(-20);
    EXPECT_EQ(counter.GetRunTime(), INT32_MIN);
}

TEST(OnOffCounterTest, LongestRunIsStampedWithNow) {
    SetPointClock([] { return 1234; });
    COnOffCounter counter;
    counter.SetMaxRunTime(60);
    EXPECT_EQ(counter.GetMaxRunTime(), 60);
    EXPECT_EQ(counter.GetMaxRunTimeStamp(), 1234);
    counter.SetMaxRunTime(0);
    EXPECT_EQ(counter.GetMaxRunTimeStamp(), 0);
    // The clock is not the counter's own, so the replacement would otherwise reach later tests.
    SetPointClock(nullptr);
}

}  // namespace
