/*
 * Checks when a watchdog record is armed, given back, and allowed to end the process. The first
 * tests build CFrmWatchDog objects directly and count the records of the scope's manager. The
 * later ones run a SlowTask, whose callback for message 1 waits at a gate while the test moves the
 * clock by hand with FrmClockTick. The same overrun is then fatal or harmless, depending on
 * setWatchDogTolerated.
 */
#include "foundation/framework/watch_dog.h"

#include <gtest/gtest.h>

#include <atomic>

#include "foundation/base/error_report.h"
#include "foundation/framework/frm_clock_tick.h"
#include "foundation/framework/task_test_support.h"

namespace {

TEST(WatchDogTest, ArmsARecordOnlyForAPositiveTimeAndGivesItBack) {
    // A time of 0 or less arms nothing, even without a manager.
    for (int32_t seconds : {0, -5}) {
        CFrmWatchDog none(seconds, nullptr, "start");
        EXPECT_FALSE(none.IsArmed());
    }
    TaskFrameworkScope scope;
    {
        CFrmWatchDog outer(3, nullptr, "msgRead");
        CFrmWatchDog inner(3, nullptr, "timer");
        EXPECT_TRUE(outer.IsArmed());
        EXPECT_EQ(scope.watchdogs.GetArmedCount(), 2);
    }
    EXPECT_EQ(scope.watchdogs.GetArmedCount(), 0);
    CFrmWatchDog reused(3, nullptr, "timer");  // from the free list
    EXPECT_EQ(scope.watchdogs.GetArmedCount(), 1);
}

TEST(WatchDogDeathTest, APositiveTimeWithoutAManagerEndsTheProcess) {
    EXPECT_EXIT(CFrmWatchDog(1, nullptr, "start"), testing::ExitedWithCode(kFatalExitStatus), "");
}

// A task whose message 1 stays in its callback until the gate opens.
struct SlowTask {
    // Members are destroyed in reverse order, so the task goes first, while the gate, probe and
    // scope its callbacks use still exist.
    TaskFrameworkScope scope;
    TaskProbe probe;
    TaskGate gate;
    TaskRunner<ProbeTask> task;

    explicit SlowTask(bool tolerated)
        : task(
              TaskParam("Slow", 0, 2), &probe,
              [tolerated](ProbeTask& t) { t.setWatchDogTolerated(tolerated); },
              [this](ProbeTask&, const void* data, uint32_t length, CFrmAbstTask*) {
                  if (FirstWord(data, length) == 1) {
                      // Recorded before the wait, so a test that sees this line knows the callback
                      // has begun.
                      probe.Record("gate");
                      gate.Pass();
                  }
              }) {}
};

TEST(WatchDogDeathTest, ACallbackPastItsWatchdogTimeEndsTheProcessWithStatus70) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto overrun = [] {
        SlowTask slow(false);
        PostWord(slow.task.get(), 1);
        slow.probe.WaitForLine("gate");
        // 1999 of the 2000 milliseconds have passed, so the process must still be running here;
        // the next tick of 1 reaches the limit.
        FrmClockTick(1999);
        slow.probe.Record("still alive");
        FrmClockTick(1);  // the callback's two seconds are up
        // No one records this line; the wait gives the watchdog time to end the process.
        slow.probe.WaitForLine("never");
    };
    EXPECT_EXIT(overrun(), testing::ExitedWithCode(kFatalExitStatus), "");
}

TEST(WatchDogTest, ATaskThatToleratesItsWatchdogGoesOn) {
    SlowTask slow(true);
    ASSERT_EQ(PostWord(slow.task.get(), 1), kFrmPostOk);
    ASSERT_TRUE(slow.probe.WaitForLine("gate"));
    // This one record belongs to the callback held at the gate.
    EXPECT_EQ(slow.scope.watchdogs.GetArmedCount(), 1);
    FrmClockTick(5000);
    slow.gate.Open();
    // A second message that gets through shows that the task's loop survived the overrun.
    ASSERT_EQ(PostWord(slow.task.get(), 2), kFrmPostOk);
    ASSERT_TRUE(slow.probe.WaitForLine("msg 2"));
    slow.task.Stop();
    EXPECT_EQ(slow.scope.watchdogs.GetArmedCount(), 0);
}

}  // namespace
