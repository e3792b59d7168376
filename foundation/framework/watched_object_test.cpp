/*
 * Checks how a task's loop treats the objects it watches, by comparing the exact order of lines in
 * a TaskProbe. A SignalObject becomes due when the test thread calls Signal, and its run and
 * release each leave a line. One test follows an object released after one run and another kept
 * for a second. The other makes two objects due at once and checks that list order decides.
 */
#include "foundation/framework/watched_object.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "foundation/framework/frm_clock_tick.h"
#include "foundation/framework/task_test_support.h"

namespace {

// Due once signalled from another thread; keeps itself for as many runs as
// asked.  Polls are counted on the task's thread.
class SignalObject : public CFrmWatchedObject {
public:
    SignalObject(TaskProbe* probe, const char* name, int keep_runs)
        : probe_(probe), name_(name), keep_runs_(keep_runs) {}

    void Signal(CFrmAbstTask* task) {
        // The flag is set before the wake-up, so the pass it causes finds the object due.
        signalled_ = true;
        task->wakeUp();
    }
    void release() override { probe_->Record(name_ + " released"); }
    bool isDue() override { return signalled_.load(); }
    void poll(CFrmAbstTask*) override { ++polls_; }
    void run(CFrmAbstTask*, int32_t arg) override {
        // Cleared before the line is recorded: the test signals again once it sees that line, and
        // clearing later could wipe out the new signal.
        signalled_ = false;
        probe_->Record(name_ + " run " + std::to_string(arg) + (m_bRunning ? " running" : "") +
                       " timer " + std::to_string(m_nTimerId));
        // With keep_runs 1 the test 1 > 1 fails and the object is released after its first run.
        // With 2, the first run keeps it (2 > 1) and the second does not (1 > 1).
        if (keep_runs_-- > 1) {
            m_bKept = true;
        }
    }

    int polls_ = 0;  // task thread only

private:
    TaskProbe* probe_;
    std::string name_;
    int keep_runs_;
    std::atomic<bool> signalled_{false};
};

TEST(WatchedObjectTest, ASignalledObjectRunsOnTheTaskAndIsReleasedUnlessKept) {
    TaskFrameworkScope scope;
    TaskProbe probe;
    SignalObject once(&probe, "once", 1);
    SignalObject twice(&probe, "twice", 2);
    // Written in the start callback and read by the test thread, hence atomic.
    std::atomic<int32_t> timer{0};
    TaskRunner<ProbeTask> task(TaskParam("Watcher"), &probe, [&](ProbeTask& t) {
        // The object's timer is cancelled before it runs, so it never fires.
        timer = t.startTimer(10);
        once.m_nTimerId = timer;
        t.addWatchedObject(&once);
        t.addWatchedObject(&twice);
    });
    ASSERT_TRUE(probe.WaitFor(1));
    once.Signal(task.get());
    ASSERT_TRUE(probe.WaitForLine("once released"));
    // The clock moves on after the run; the exact list of lines below leaves no place for one from
    // the cancelled timer.
    FrmClockTick(200);
    twice.Signal(task.get());
    ASSERT_TRUE(probe.WaitForLine("twice run 0 running timer -1"));
    twice.Signal(task.get());
    ASSERT_TRUE(probe.WaitForLine("twice released"));
    // A message handled after both objects have left shows that the loop still serves its queue.
    ASSERT_EQ(PostWord(task.get(), 1), kFrmPostOk);
    ASSERT_TRUE(probe.WaitForLine("msg 1"));
    task.Stop();
    EXPECT_EQ(probe.Lines(), (std::vector<std::string>{
                                 "start", "once run 0 running timer -1", "once released",
                                 "twice run 0 running timer -1", "twice run 0 running timer -1",
                                 "twice released", "msg 1"}));
    EXPECT_EQ(once.m_nTimerId, -1);
    EXPECT_FALSE(task->GetTimers().IsInUse(timer));
    // polls_ is a plain int, so it is read only after Stop.
    EXPECT_GT(twice.polls_, once.polls_);  // polled until it left the list
}

TEST(WatchedObjectTest, OnlyOneObjectRunsPerPassInListOrder) {
    TaskFrameworkScope scope;
    TaskProbe probe;
    SignalObject first(&probe, "first", 1);
    SignalObject second(&probe, "second", 1);
    TaskGate gate;
    TaskRunner<ProbeTask> task(
        TaskParam("Order"), &probe,
        [&](ProbeTask& t) {
            t.addWatchedObject(&first);
            t.addWatchedObject(&second);
        },
        [&](ProbeTask&, const void*, uint32_t, CFrmAbstTask*) {
            probe.Record("gate");
            gate.Pass();
        });
    ASSERT_TRUE(probe.WaitFor(1));
    ASSERT_EQ(PostWord(task.get(), 1), kFrmPostOk);
    ASSERT_TRUE(probe.WaitForLine("gate"));
    // Both signals arrive while the task is held at the gate, so both objects are due at the next
    // pass. The second is signalled first on purpose: running in order of signals would then give
    // a different list from running in list order.
    second.Signal(task.get());
    first.Signal(task.get());
    gate.Open();
    ASSERT_TRUE(probe.WaitForLine("second released"));
    task.Stop();
    EXPECT_EQ(probe.Lines(),
              (std::vector<std::string>{"start", "gate", "msg 1", "first run 0 running timer -1",
                                        "first released", "second run 0 running timer -1",
                                        "second released"}));
}

}  // namespace
