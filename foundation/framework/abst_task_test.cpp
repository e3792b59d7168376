/*
 * Runs tasks on real threads and compares the lines a probe collected from their callbacks with
 * the expected sequence. A gate holds a loop inside one message while the test fills the queues,
 * and a numbered sync message posted after a step shows that everything before it was handled and
 * nothing else was called. Timer tests move the framework clock by explicit ticks, so due times do
 * not depend on real time. Misuse is checked in death tests, by the exit status of the ended
 * process.
 */
#include "foundation/framework/abst_task.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "foundation/base/error_report.h"
#include "foundation/framework/frm_clock_tick.h"
#include "foundation/framework/task_test_support.h"

namespace {

using Lines = std::vector<std::string>;

// Records its line before it blocks, so a test that has seen "gate" knows that the loop is held
// inside that message and takes nothing more from the queues until the gate opens.
ProbeTask::MsgHook GateAt(int32_t word, TaskProbe* probe, TaskGate* gate) {
    return [=](ProbeTask&, const void* data, uint32_t length, CFrmAbstTask*) {
        if (FirstWord(data, length) == word) {
            probe->Record("gate");
            gate->Pass();
        }
    };
}

TEST(TaskLoopTest, PriorityMessagesGoFirstThenTheNormalQueueInOrder) {
    TaskFrameworkScope scope;
    TaskProbe probe;
    TaskGate gate;
    TaskRunner<ProbeTask> task(TaskParam("Order"), &probe, ProbeTask::Hook{},
                               GateAt(1, &probe, &gate));
    ASSERT_EQ(PostWord(task.get(), 1), kFrmPostOk);
    ASSERT_TRUE(probe.WaitForLine("gate"));
    // The loop is inside message 1: these wait in the queues.
    ASSERT_EQ(PostWord(task.get(), 2), kFrmPostOk);
    ASSERT_EQ(PostWord(task.get(), 3), kFrmPostOk);
    const int32_t urgent = 9;
    ASSERT_EQ(CFrmAbstTask::postPriorityMsg(task.get(), 4, &urgent, kFrmMsgUser), kFrmPostOk);
    gate.Open();
    // Six lines are due: the start, the gate and four messages.
    ASSERT_TRUE(probe.WaitFor(6));
    // Message 9 was posted last but follows 1 directly, because the loop drains the priority queue
    // before it takes the next normal message.
    EXPECT_EQ(probe.Lines(), (Lines{"start", "gate", "msg 1", "msg 9", "msg 2", "msg 3"}));
}

TEST(TaskLoopTest, AFullQueueRefusesTheMessageAndReportsOncePerPassToTheErrorTask) {
    TaskFrameworkScope scope;
    TaskProbe report_probe;
    std::string event_text;
    int32_t event_times[2] = {};
    TaskRunner<ProbeTask> reporter(
        TaskParam("ErrReport", 0, 0, true), &report_probe, ProbeTask::Hook{},
        [&](ProbeTask&, const void* data, uint32_t length, CFrmAbstTask*) {
            if (length == sizeof(FrmErrorEvent_t)) {
                FrmErrorEvent_t event;
                // Copied out, since the untyped pointer promises no alignment for an event. The
                // text length is bounded too, in case the text fills its array without a
                // terminating zero.
                std::memcpy(&event, data, sizeof event);
                event_text.assign(event.text, strnlen(event.text, sizeof event.text));
                event_times[0] = event.time;
                event_times[1] = event.time_again;
            }
        });
    TaskProbe probe;
    TaskGate first_gate, second_gate;
    // The limit of 2 counts waiting messages only. Message 1 has left the queue when the gate
    // holds it, so 2 and 3 fill the queue and 4 and 5 are refused.
    TaskRunner<ProbeTask> task(TaskParam("Full", 2), &probe, ProbeTask::Hook{},
                               [&](ProbeTask&, const void* data, uint32_t length, CFrmAbstTask*) {
                                   const int32_t word = FirstWord(data, length);
                                   if (word == 1 || word == 6) {
                                       probe.Record("gate " + std::to_string(word));
                                       (word == 1 ? first_gate : second_gate).Pass();
                                   }
                               });
    ASSERT_EQ(PostWord(task.get(), 1), kFrmPostOk);
    ASSERT_TRUE(probe.WaitForLine("gate 1"));
    EXPECT_EQ(PostWord(task.get(), 2), kFrmPostOk);
    EXPECT_EQ(PostWord(task.get(), 3), kFrmPostOk);
    EXPECT_EQ(PostWord(task.get(), 4), kFrmPostRefused);
    EXPECT_EQ(PostWord(task.get(), 5), kFrmPostRefused);
    EXPECT_EQ(task->GetQueue().GetCount(), 2u);
    // The event goes to the reporter's priority queue, ahead of this message.
    ASSERT_EQ(PostWord(reporter.get(), 0), kFrmPostOk);
    ASSERT_TRUE(report_probe.WaitForLine("msg 0"));
    // One event for two refusals: message 4 set the overflow flag, and message 5 found it set.
    EXPECT_EQ(report_probe.Lines(), (Lines{"start", "msg 717", "msg 0"}));
    first_gate.Open();
    ASSERT_TRUE(probe.WaitFor(5));
    EXPECT_EQ(probe.Lines(), (Lines{"start", "gate 1", "msg 1", "msg 2", "msg 3"}));

    // After a pass of the loop the next overflow is reported again.  The
    // pause lets the loop finish the pass that took message 3.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The same picture once more: 6 is held, 7 and 8 fill the queue and 9 is refused. The flag was
    // cleared at the end of the earlier pass, so this refusal brings a second event.
    ASSERT_EQ(PostWord(task.get(), 6), kFrmPostOk);
    ASSERT_TRUE(probe.WaitForLine("gate 6"));
    EXPECT_EQ(PostWord(task.get(), 7), kFrmPostOk);
    EXPECT_EQ(PostWord(task.get(), 8), kFrmPostOk);
    EXPECT_EQ(PostWord(task.get(), 9), kFrmPostRefused);
    ASSERT_EQ(PostWord(reporter.get(), 10), kFrmPostOk);
    ASSERT_TRUE(report_probe.WaitForLine("msg 10"));
    EXPECT_EQ(report_probe.Lines(), (Lines{"start", "msg 717", "msg 0", "msg 717", "msg 10"}));
    second_gate.Open();
    // Stopped before the checks, because the hook writes the text and the times on the reporter's
    // thread.
    reporter.Stop();
    EXPECT_EQ(event_text, "Full overflow");
    EXPECT_NE(event_times[0], 0);
    EXPECT_EQ(event_times[0], event_times[1]);
}

TEST(TaskLoopTest, PostingToNoTaskOrWithoutDataIsRefused) {
    // Refused before the registry is asked for anything, so this works ahead of the scope.
    EXPECT_EQ(PostWord(nullptr, 1), kFrmPostRefused);
    TaskFrameworkScope scope;
    TaskProbe probe;
    TaskRunner<ProbeTask> task(TaskParam("NoData"), &probe);
    EXPECT_EQ(CFrmAbstTask::postMsg(task.get(), 4, nullptr, kFrmMsgUser), kFrmPostRefused);
    // Null data is accepted with length 0, as there is nothing to copy.
    EXPECT_EQ(CFrmAbstTask::postMsg(task.get(), 0, nullptr, kFrmMsgUser), kFrmPostOk);
}

TEST(TaskMsgTest, PayloadsUpTo128BytesAreHeldInline) {
    const struct {
        uint32_t length;
        bool is_inline;
    } cases[] = {{0, true}, {1, true}, {128, true}, {129, false}, {5000, false}};
    // The cases sit on both sides of the limit: 128 bytes are still inline, 129 are not.
    for (const auto& c : cases) {
        std::vector<uint8_t> payload(c.length);
        for (uint32_t i = 0; i < c.length; ++i) {
            // Wraps at 256: byte 0 is 1, byte 1 is 8, byte 36 is 253 and byte 37 is 4. Neighbours
            // differ, so a shifted or shortened copy would show.
            payload[i] = static_cast<uint8_t>(i * 7 + 1);
        }
        FrmTaskMsg_t* msg = FrmTaskMsg_t::Create(payload.data(), c.length, nullptr, 4);
        ASSERT_NE(msg, nullptr);
        EXPECT_EQ(msg->IsInline(), c.is_inline) << c.length;
        EXPECT_EQ(msg->length, c.length);
        EXPECT_EQ(msg->kind, 4);
        EXPECT_EQ(std::vector<uint8_t>(msg->data, msg->data + c.length), payload);
        // An empty message must still have a zero in its first inline byte.
        if (c.length == 0) {
            EXPECT_EQ(msg->inline_data[0], 0);
        }
        FrmTaskMsg_t::Destroy(msg);
    }
}

TEST(TaskLoopTest, AMessageCarriesItsPayloadAndTheSendingTask) {
    TaskFrameworkScope scope;
    TaskProbe probe;
    std::vector<std::string> seen;
    TaskRunner<ProbeTask> receiver(
        TaskParam("Receiver"), &probe, ProbeTask::Hook{},
        [&](ProbeTask&, const void* data, uint32_t length, CFrmAbstTask* sender) {
            const auto* bytes = static_cast<const uint8_t*>(data);
            // Reads the last byte, so both messages here need a length above 0.
            std::string line = std::to_string(length) + " " + std::to_string(bytes[length - 1]);
            seen.push_back(line + " " + (sender == nullptr ? "none" : sender->GetName()));
        });
    TaskProbe sender_probe;
    std::vector<uint8_t> big(129, 0x5a);
    big[0] = 1;
    // Index 128 is the first byte past the inline size, so a payload cut at 128 bytes would not
    // show this 0x33, printed as 51.
    big[128] = 0x33;
    // The post is made in the start hook, on the sender's own thread; that is how the lookup of
    // the current task finds it and puts it into the message.
    TaskRunner<ProbeTask> sender(TaskParam("Sender"), &sender_probe, [&](ProbeTask&) {
        CFrmAbstTask::postMsg(receiver.get(), static_cast<uint32_t>(big.size()), big.data(),
                              kFrmMsgUser);
    });
    // Waits for the start and the first message, which fixes the order of the two lines in seen.
    ASSERT_TRUE(probe.WaitFor(2));
    ASSERT_EQ(PostWord(receiver.get(), 0x01020304), kFrmPostOk);
    ASSERT_TRUE(probe.WaitFor(3));
    receiver.Stop();
    // The test thread has no registered task, hence "none". The last byte of 0x01020304 in memory
    // is 1 on a little-endian machine.
    EXPECT_EQ(seen, (Lines{"129 51 Sender", "4 1 none"}));
}

TEST(TaskLoopTest, MessageKindsReachTheirCallbacks) {
    TaskFrameworkScope scope;
    TaskProbe probe;
    TaskRunner<ProbeTask> task(TaskParam("Kinds"), &probe);
    // One task takes the rows in order, and the power rows build on the state left by earlier
    // ones: {0, 2} moves 1 to 2, the same row again is silent, and {0, 3} then reports 2 as the
    // previous state. Moving or removing a row changes what later rows expect.
    const struct {
        int32_t kind;
        std::vector<int32_t> words;
        const char* expected;  // null: nothing is called
    } cases[] = {
        {kFrmMsgChangeDate, {1000, 400}, "date 1000 400"},
        {kFrmMsgChangeDate, {1000}, nullptr},  // too short for its record
        {kFrmMsgPowerWatch, {0, 2}, "power2 from 1 now 2/1"},
        {kFrmMsgPowerWatch, {0, 2}, nullptr},  // unchanged
        {kFrmMsgPowerWatch, {0, 7}, nullptr},  // no such state: the previous one stays
        {kFrmMsgPowerWatch, {0, 3}, "power3 from 2 now 3/1"},
        {kFrmMsgPowerWatch, {0, 1}, "power1 from 3 now 1/1"},
        {kFrmMsgPowerWatch, {1, 3}, "sub3 from 1 now 1/3"},
        {kFrmMsgPowerWatch, {1, 4}, "sub4 from 3 now 1/4"},
        {kFrmMsgPowerWatch, {1, 2}, "sub2 from 4 now 1/2"},
        {kFrmMsgPowerWatch, {2, 0}, "notify"},
        {kFrmMsgPowerWatch, {5, 0}, nullptr},
        {kFrmMsgChangeDST, {11, 22, 33}, "dst 11 33"},
        {kFrmMsgBiDir, {0, 5, 6, 7, 8}, "linkup 5 6 7"},
        {kFrmMsgBiDir, {1, 5, 6, 7, 8}, "down"},
        {kFrmMsgBiDir, {0, 5, 6}, nullptr},
        {9, {1}, nullptr},
    };
    // The start line must be in before the first count is taken, or it would be counted as a
    // result of the first row.
    ASSERT_TRUE(probe.WaitFor(1));
    int32_t sync = 0;
    for (const auto& c : cases) {
        const size_t before = probe.Count();
        ASSERT_EQ(CFrmAbstTask::postMsg(task.get(), static_cast<uint32_t>(c.words.size() * 4),
                                        c.words.data(), c.kind),
                  kFrmPostOk);
        // A row that calls nothing leaves no line to wait for. This message stands behind it in
        // the same queue, so its line proves that the row was handled.
        ASSERT_EQ(PostWord(task.get(), ++sync), kFrmPostOk);
        ASSERT_TRUE(probe.WaitForLine("msg " + std::to_string(sync)));
        const Lines lines = probe.Lines();
        // Leaves out the old lines and the closing sync line: after "start", "date 1000 400", "msg
        // 1" with before at 1, only the date line remains.
        const Lines added(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end() - 1);
        EXPECT_EQ(added, c.expected == nullptr ? Lines{} : Lines{c.expected})
            << c.kind << " " << c.words[0];
    }
}

TEST(TaskLoopDeathTest, PowerSubStateBackToOneEndsTheProcess) {
    // This style runs the test binary afresh for the child instead of only forking, which matters
    // where threads are involved.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Kept outside the macro call, where the commas within braces would split the arguments.
    auto sub_state_to_one = [] {
        TaskFrameworkScope scope;
        TaskProbe probe;
        TaskRunner<ProbeTask> task(TaskParam("Power"), &probe);
        // The sub-state begins at 1, so it has to move to 3 first for the second message to be a
        // change back to 1.
        const int32_t to_three[2] = {1, 3};
        const int32_t to_one[2] = {1, 1};
        CFrmAbstTask::postMsg(task.get(), 8, to_three, kFrmMsgPowerWatch);
        CFrmAbstTask::postMsg(task.get(), 8, to_one, kFrmMsgPowerWatch);
        // No such line is expected; the wait only keeps the task alive while its loop reaches the
        // second message.
        probe.WaitForLine("never");
    };
    EXPECT_EXIT(sub_state_to_one(), testing::ExitedWithCode(kFatalExitStatus), "");
}

TEST(TaskLoopTest, OneShotAndCyclicTimersFireAtTheirTimeOnTheFrameworkClock) {
    TaskFrameworkScope scope;
    TaskProbe probe;
    // Starts at 1, so that the 0 checked later can only come from the refused call.
    std::atomic<int32_t> one_shot{0}, cyclic{0}, refused{1};
    TaskRunner<ProbeTask> task(TaskParam("Timers"), &probe, [&](ProbeTask& t) {
        one_shot = t.startTimer(150);  // 1,500 ms
        cyclic = t.startCycTimer(5);   // every 50 ms
        refused = t.startTimer(-1);
    });
    ASSERT_TRUE(probe.WaitFor(1));
    // After each tick, the timers it made due fire (the tick wakes the
    // loop), then a sync message shows that no other timer did.  The test
    // waits for the timers before it posts: a loop still in its last pass
    // may take a message posted right after the tick before it looks at
    // the clock again.
    int32_t sync = 0;
    // The argument due is the number of timer lines this tick must add. A failed ASSERT leaves
    // only the lambda, and the test goes on with the next tick.
    auto tick = [&](int64_t ms, size_t due) {
        const size_t before = probe.Count();
        FrmClockTick(ms);
        ASSERT_TRUE(probe.WaitFor(before + due));
        ASSERT_EQ(PostWord(task.get(), ++sync), kFrmPostOk);
        ASSERT_TRUE(probe.WaitForLine("msg " + std::to_string(sync)));
    };
    // At 49 ms nothing may fire; the next millisecond completes the first 50 ms period.
    tick(49, 0);
    tick(1, 1);
    // These 29 ticks lead from 50 ms to 50 + 29 x 50 = 1,500 ms, the 30th period.
    for (int step = 2; step <= 30; ++step) {
        tick(50, step == 30 ? 2 : 1);  // at 1,500 ms the one-shot too
    }
    task.Stop();
    EXPECT_EQ(refused.load(), 0);
    EXPECT_GE(one_shot.load(), CFrmTaskTimers::kTimerIdFirst);
    EXPECT_LE(one_shot.load(), CFrmTaskTimers::kTimerIdLast);
    EXPECT_GE(cyclic.load(), CFrmTaskTimers::kCycTimerIdFirst);
    EXPECT_LE(cyclic.load(), CFrmTaskTimers::kCycTimerIdLast);
    const std::string cyc_line = "cyc " + std::to_string(cyclic.load());
    const std::string timer_line = "timer " + std::to_string(one_shot.load());
    // Steps here are sync numbers, one ahead of the tick loop: message 1 belongs to the tick to 49
    // ms, message 2 to 50 ms and message 31 to 1,500 ms.
    Lines expected{"start", "msg 1"};
    for (int step = 2; step <= 31; ++step) {
        if (step == 31) {
            // Due at 1,500 ms like the 30th period, and armed before it.
            expected.push_back(timer_line);
        }
        expected.push_back(cyc_line);
        expected.push_back("msg " + std::to_string(step));
    }
    EXPECT_EQ(probe.Lines(), expected);
}

TEST(TaskLoopDeathTest, MisuseEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // No registry: no task can be made.
    EXPECT_EXIT(
        {
            TaskProbe probe;
            ProbeTask task(TaskParam("NoRegistry"), &probe);
        },
        testing::ExitedWithCode(kFatalExitStatus), "");
    // Timers belong to the task's own thread.
    EXPECT_EXIT(
        {
            TaskFrameworkScope scope;
            TaskProbe probe;
            TaskRunner<ProbeTask> task(TaskParam("Foreign"), &probe);
            task->startTimer(1);
        },
        testing::ExitedWithCode(kFatalExitStatus), "");
    // The task belongs to the thread that made it, so run called on another thread ends the
    // process before any callback.
    EXPECT_EXIT(
        {
            TaskFrameworkScope scope;
            TaskProbe probe;
            ProbeTask task(TaskParam("NotItsThread"), &probe);
            std::thread other([&] { task.run(); });
            other.join();
        },
        testing::ExitedWithCode(kFatalExitStatus), "");
}

TEST(TaskLoopTest, HeldTasksStartOnlyOnceReleased) {
    TaskFrameworkScope scope;
    TaskProbe probe;
    g_FrmHoldTasksAtStart = 1;
    g_FrmStartReleased = 0;
    TaskRunner<ProbeTask> task(TaskParam("Held"), &probe);
    ASSERT_EQ(PostWord(task.get(), 1), kFrmPostOk);
    // Covers several of the 10 ms looks at the flags, enough for a start that ignored the hold to
    // show.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(probe.Count(), 0u);
    // Set before the hold begins, so it reads 1 although not even the start callback has run.
    EXPECT_EQ(g_FrmTaskThreadStarted.load(), 1);
    g_FrmStartReleased = 1;
    ASSERT_TRUE(probe.WaitFor(2));
    EXPECT_EQ(probe.Lines(), (Lines{"start", "msg 1"}));
    // With the hold flag back at 0, tasks of later tests start whatever the released flag says.
    g_FrmHoldTasksAtStart = 0;
}

TEST(TaskRegistryTest, TheCurrentTaskIsTheOneOfTheCallingThreadAndNamesTheReport) {
    EXPECT_EQ(CFrmAbstTask::getCurrentTask(), nullptr);  // no registry
    TaskFrameworkScope scope;
    std::string report;
    {
        TaskProbe probe;
        std::atomic<bool> found_itself{false};
        // The last argument gives the task the error report role, checked below through the
        // registry. The report is made inside the hook because its last part is the name of the
        // calling thread's task.
        TaskRunner<ProbeTask> task(TaskParam("Reporter", 0, 0, true), &probe, [&](ProbeTask& t) {
            found_itself = CFrmAbstTask::getCurrentTask() == &t;
            testing::internal::CaptureStdout();
            ReportError("IndexErr CLongArray::GetAt", 7, false);
            report = testing::internal::GetCapturedStdout();
        });
        ASSERT_TRUE(probe.WaitFor(1));
        task.Stop();
        EXPECT_TRUE(found_itself.load());
        EXPECT_EQ(CFrmAbstTask::getCurrentTask(), nullptr);  // this thread runs no task
        // A stopped task stays registered; only its destructor removes it, at the end of this
        // block.
        EXPECT_EQ(scope.registry.tasks.size(), 1u);
        EXPECT_EQ(scope.registry.error_report_task, task.get());
    }
    // A destroyed task leaves the registry, roles included.
    EXPECT_TRUE(scope.registry.tasks.empty());
    EXPECT_EQ(scope.registry.error_report_task, nullptr);
    EXPECT_EQ(report, "IndexErr CLongArray::GetAt:7:Reporter\n\n");
}

}  // namespace
