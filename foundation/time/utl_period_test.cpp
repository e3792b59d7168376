/*
 * Checks the validity rule by table, then the ways a period takes stored bytes: Set, which ends
 * the process on bad ones, and TrySet, which refuses them and keeps the old period.
 */
#include "foundation/time/utl_period.h"

#include <gtest/gtest.h>

namespace {

TEST(UtlPeriodTest, ValidityTable) {
    struct Case {
        uint8_t sh, sm, eh, em;
        bool valid;
    };
    // The rows with an end of 24:00 pass with starts such as 0:99 and 255:255, while a start of
    // 24:00 fails as soon as the end is 23:00.
    const Case cases[] = {
        {0, 0, 0, 0, true},   {8, 30, 17, 45, true}, {23, 59, 23, 59, true},  {25, 0, 24, 0, true},
        {0, 99, 24, 0, true}, {0, 0, 23, 60, false}, {24, 0, 23, 0, false},   {0, 60, 1, 0, false},
        {0, 0, 24, 1, false}, {0, 0, 25, 0, false},  {255, 255, 24, 0, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CUtlPeriod::IsValid(c.sh, c.sm, c.eh, c.em), c.valid)
            << int(c.sh) << ":" << int(c.sm) << "-" << int(c.eh) << ":" << int(c.em);
        EXPECT_EQ(CUtlPeriod::MakeChecked(c.sh, c.sm, c.eh, c.em).has_value(), c.valid);
    }
}

TEST(UtlPeriodTest, DefaultAndStoredBytes) {
    CUtlPeriod p;
    EXPECT_EQ(p.GetStartHour() + p.GetStartMinute() + p.GetEndHour() + p.GetEndMinute(), 0);
    const uint8_t stored[4] = {25, 0, 24, 0};
    p.Set(stored);
    EXPECT_EQ(p.GetStartHour(), 25);
    EXPECT_EQ(p.GetEndHour(), 24);
    const uint8_t bad[4] = {1, 2, 23, 60};
    // Minute 60 is refused, and the start hour of 25 from the earlier Set must survive.
    EXPECT_FALSE(p.TrySet(bad));
    EXPECT_EQ(p.GetStartHour(), 25);
    const uint8_t good[4] = {6, 15, 18, 45};
    EXPECT_TRUE(p.TrySet(good));
    const CUtlPeriod copy = p;
    EXPECT_EQ(copy.GetStartMinute(), 15);
    EXPECT_EQ(copy.GetEndMinute(), 45);
}

TEST(UtlPeriodDeathTest, InvalidPeriodEndsTheProcess) {
    EXPECT_EXIT(CUtlPeriod(0, 0, 23, 60), testing::ExitedWithCode(70), "");
    const uint8_t bad[4] = {24, 0, 0, 0};
    CUtlPeriod p;
    EXPECT_EXIT(p.Set(bad), testing::ExitedWithCode(70), "");
}

}  // namespace
