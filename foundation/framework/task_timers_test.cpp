/*
 * Tests the timers directly, with no task or message loop around them. Instead of waiting, the
 * firing test passes TakeDue a start time plus an offset and calls AfterFire itself where a
 * callback would have ended. The id tests place the scan with SetNextId. The duration test
 * compares exact milliseconds, so it counts on the framework clock standing still between Start
 * and the reading.
 */
#include "foundation/framework/task_timers.h"

#include <gtest/gtest.h>

#include <set>

#include "foundation/base/error_report.h"
#include "foundation/framework/memory_pool.h"

namespace {

using Timers = CFrmTaskTimers;

// Even rounds start one-shot timers and odd rounds cyclic ones, 25 of each, so the one-shot
// counter ends 25 above the bottom of its range.
TEST(TaskTimersTest, IdsAreDistinctAndInTheirKindsRange) {
    Timers timers;
    std::set<int32_t> ids;
    for (int i = 0; i < 50; ++i) {
        const bool cyclic = i % 2 == 1;
        const int32_t id = timers.Start(cyclic, i);
        EXPECT_TRUE(ids.insert(id).second) << id;
        EXPECT_GE(id, cyclic ? Timers::kCycTimerIdFirst : Timers::kTimerIdFirst);
        EXPECT_LE(id, cyclic ? Timers::kCycTimerIdLast : Timers::kTimerIdLast);
    }
    EXPECT_EQ(*ids.begin(), Timers::kTimerIdFirst);
    EXPECT_EQ(timers.GetNextId(false), Timers::kTimerIdFirst + 25);
}

// Each case first takes its occupied ids by pointing the counter at them, then starts the scan
// under test. With 19,999,998 and 19,999,999 taken and the counter at 19,999,998, the scan passes
// both and comes round to 10,000,000.
TEST(TaskTimersTest, TheIdScanGoesRoundItsRangeAndSkipsIdsInUse) {
    const struct {
        bool cyclic;
        int32_t counter;      // where the scan starts
        int32_t occupied[2];  // ids taken before (0: none)
        int32_t expected;
    } cases[] = {
        {false, Timers::kTimerIdLast, {0, 0}, Timers::kTimerIdLast},
        {false, Timers::kTimerIdLast + 1, {0, 0}, Timers::kTimerIdFirst},
        {false, 5, {0, 0}, Timers::kTimerIdFirst},
        {false,
         Timers::kTimerIdLast - 1,
         {Timers::kTimerIdLast - 1, Timers::kTimerIdLast},
         Timers::kTimerIdFirst},  // past the top the scan goes on at the bottom
        {true,
         Timers::kCycTimerIdLast,
         {Timers::kCycTimerIdLast, Timers::kCycTimerIdFirst},
         Timers::kCycTimerIdFirst + 1},
    };
    for (const auto& c : cases) {
        Timers timers;
        for (int32_t id : c.occupied) {
            if (id != 0) {
                timers.SetNextId(c.cyclic, id);
                ASSERT_EQ(timers.Start(c.cyclic, 1), id);
            }
        }
        timers.SetNextId(c.cyclic, c.counter);
        EXPECT_EQ(timers.Start(c.cyclic, 1), c.expected) << c.counter;
        // The counter stands one above the id handed out (the bottom after the top).
        const int32_t last = c.cyclic ? Timers::kCycTimerIdLast : Timers::kTimerIdLast;
        const int32_t first = c.cyclic ? Timers::kCycTimerIdFirst : Timers::kTimerIdFirst;
        EXPECT_EQ(timers.GetNextId(c.cyclic), c.expected == last ? first : c.expected + 1);
    }
}

TEST(TaskTimersDeathTest, AFullRangeEndsTheProcess) {
    // Exactly fills the 10,000 cyclic ids. Exit code 3 says that the last id was handed out and
    // the process got past the loop alive.
    auto fill_cyclic_range = [] {
        Timers timers;
        for (int32_t i = Timers::kCycTimerIdFirst; i <= Timers::kCycTimerIdLast; ++i) {
            timers.Start(true, 1);
        }
        std::exit(timers.IsInUse(Timers::kCycTimerIdLast) ? 3 : 4);
    };
    EXPECT_EXIT(fill_cyclic_range(), testing::ExitedWithCode(3), "");
    // One Start more than the range has ids; the half above shows that filling the range alone
    // does not end the process.
    auto one_more = [] {
        Timers timers;
        for (int32_t i = Timers::kCycTimerIdFirst; i <= Timers::kCycTimerIdLast + 1; ++i) {
            timers.Start(true, 1);
        }
    };
    EXPECT_EXIT(one_more(), testing::ExitedWithCode(kFatalExitStatus), "");
}

// The cases lie at zero, below a second, and across one. The largest gives 2,147,483,640 ms, 7
// below the cap in MilliSecToNext, so the clamp leaves it unchanged.
TEST(TaskTimersTest, DurationIsNTimesTenMilliseconds) {
    const struct {
        int32_t n;
        int64_t ms;
    } cases[] = {{0, 0}, {1, 10}, {99, 990}, {150, 1500}, {214748364, 2147483640}};
    for (const auto& c : cases) {
        Timers timers;
        timers.Start(false, c.n);
        EXPECT_EQ(timers.MilliSecToNext(CFrmSystemTime::getCurrent()), c.ms) << c.n;
    }
    Timers none;
    EXPECT_EQ(none.MilliSecToNext(CFrmSystemTime::getCurrent()), -1);
}

// The cyclic timer is due at 50 ms and the one-shot at 70. Seen from 200 ms, the takes come in
// order of expiry: cyclic at 50, one-shot at 70, cyclic again at 100.
TEST(TaskTimersTest, FiringReleasesOneShotsAndReArmsCyclicTimersUntilStopped) {
    Timers timers;
    const CFrmSystemTime start = CFrmSystemTime::getCurrent();
    const int32_t cyclic = timers.Start(true, 5);
    const int32_t once = timers.Start(false, 7);
    // One millisecond before the first expiry.
    EXPECT_EQ(timers.TakeDue(start + 49), nullptr);

    Timers::CfrmBasicTimer* due = timers.TakeDue(start + 200);
    ASSERT_NE(due, nullptr);
    EXPECT_EQ(due->m_nId, cyclic);
    // Still armed in its callback, unlike the one-shot below, which has only kInCallback left.
    EXPECT_EQ(due->m_nFlags, Timers::kArmed | Timers::kInCallback);
    timers.AfterFire(due);  // next at 100 ms
    due = timers.TakeDue(start + 200);
    ASSERT_NE(due, nullptr);
    EXPECT_EQ(due->m_nId, once);
    EXPECT_EQ(due->m_nFlags, Timers::kInCallback);
    timers.AfterFire(due);
    EXPECT_FALSE(timers.IsInUse(once));

    due = timers.TakeDue(start + 200);
    ASSERT_NE(due, nullptr);
    EXPECT_EQ(due->m_Expiry.GetMilliSec(), (start + 100).GetMilliSec());
    EXPECT_TRUE(timers.Stop(cyclic));  // stopped in its callback: released after it
    // Stop has only cleared kArmed; the id stays taken until AfterFire.
    EXPECT_TRUE(timers.IsInUse(cyclic));
    timers.AfterFire(due);
    EXPECT_FALSE(timers.IsInUse(cyclic));
    EXPECT_EQ(timers.TakeDue(start + 100000), nullptr);
    EXPECT_FALSE(timers.Stop(cyclic));

    const int32_t later = timers.Start(false, 1);
    // Outside a callback Stop releases the timer at once, which empties the armed list.
    EXPECT_TRUE(timers.Stop(later));
    EXPECT_EQ(timers.MilliSecToNext(start), -1);
}

}  // namespace
