/*
 * Arms four timers in turn and checks that their ids are positive, distinct and matched by their
 * own timer alone.
 */
#include "points/kind/point_timer.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(PointTimerTest, EveryArmingTakesANewIdAndOnlyThatIdFires) {
    int32_t timers[4] = {kTimerIdle, kTimerIdle, kTimerIdle, kTimerIdle};
    std::set<int32_t> ids;
    for (int32_t& timer : timers) {
        const int32_t id = ArmPointTimer(timer);
        EXPECT_EQ(timer, id);
        EXPECT_GT(id, 0);
        ids.insert(id);
    }
    // The set drops duplicates, so a repeated id would leave fewer than four.
    EXPECT_EQ(ids.size(), 4u);
    EXPECT_TRUE(IsPointTimer(timers[1], timers[1]));
    EXPECT_FALSE(IsPointTimer(timers[1], timers[2]));
    StopPointTimer(timers[1]);
    EXPECT_FALSE(IsPointTimerArmed(timers[1]));
    EXPECT_FALSE(IsPointTimer(timers[1], kTimerIdle)) << "an idle timer never fires";
}

}  // namespace
