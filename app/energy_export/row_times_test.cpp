/*
 * Checks that a time from CEnergyRowTimes equals a CUtlTime built alone, whether it was next in
 * order, looked up or newly made.
 */
#include "app/energy_export/row_times.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

void ExpectAsAlone(CEnergyRowTimes& times, int32_t seconds) {
    const CUtlTime alone(seconds);
    const CUtlTime& made = times.Make(seconds);
    ASSERT_EQ(made.GetSeconds(), seconds);
    ASSERT_EQ(made.GetYear(), alone.GetYear()) << seconds;
    ASSERT_EQ(made.GetMonth(), alone.GetMonth()) << seconds;
    ASSERT_EQ(made.GetDay(), alone.GetDay()) << seconds;
    ASSERT_EQ(made.GetHour(), alone.GetHour()) << seconds;
    ASSERT_EQ(made.GetMinute(), alone.GetMinute()) << seconds;
    ASSERT_EQ(made.GetSecond(), alone.GetSecond()) << seconds;
    ASSERT_EQ(made.GetDstFlag(), alone.GetDstFlag()) << seconds;
}

TEST(RowTimes, TimesInAnyOrderBreakDownAsEachAlone) {
    CEnergyRowTimes times;
    std::vector<int32_t> hours;
    for (int32_t h = 0; h < 720; ++h) {
        // Every fifth time lies 29:59 past its hour, so not all fall on full hours.
        hours.push_back(1690848000 + h * 3600 + (h % 5 == 0 ? 1799 : 0));
    }
    // Round one makes the 720 times. Round two finds its first by look-up, since nothing follows
    // the last, and the others as next in order.
    for (int round = 0; round < 3; ++round) {  // the same times point after point
        for (const int32_t seconds : hours) {
            ExpectAsAlone(times, seconds);
        }
    }
    std::mt19937 random(5);
    for (int i = 0; i < 3000; ++i) {
        ExpectAsAlone(times, hours[random() % hours.size()]);
    }
    // More times than the list keeps.
    for (int32_t i = 0; i < 9000; ++i) {
        // With the 720 before them, these pass 4096 kept times twice, so hours.front() below has
        // to be made again.
        ExpectAsAlone(times, 1700000000 + i * 61);
    }
    ExpectAsAlone(times, hours.front());
}

}  // namespace
