/*
 * Runs the display task on a thread of its own, with a subclass that records lines where the
 * hardware would be called. A test posts a command or moves the framework clock; the task's thread
 * handles it, its hooks record their lines, and a state line closes each message. The tests wait
 * for that state line before they compare, so it is both the result and the sync between the two
 * threads. The task is process-wide, so each test starts one runner and lets it end before the
 * next.
 */
#include "app/gui/gui_task.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "foundation/base/error_report.h"
#include "foundation/framework/frm_clock_tick.h"
#include "foundation/framework/task_test_support.h"
#include "stores/config/config_test_fixture.h"
#include "stores/config/sys_init.h"

namespace {

using Lines = std::vector<std::string>;

// Records what reaches the display hardware and the receivers, and the
// task's settings after every command.
class TestGUITask : public CGUITask {
public:
    TestGUITask(const FrmTaskParam_t& param, TaskProbe* probe) : CGUITask(param), probe_(probe) {}

protected:
    // The base runs first, so what it does to the backlight is recorded before "start". GuiRunner
    // waits for "start" and so returns with the settings loaded.
    void onStart() override {
        CGUITask::onStart();
        probe_->Record("start");
    }
    // The state line must come last: WaitForState takes it as the sign that the command, with all
    // its hook lines, is done.
    void onMsg(const void* data, uint32_t length) override {
        CGUITask::onMsg(data, length);
        probe_->Record(
            "state " + std::to_string(GetDisplayState()) + " lum " +
            std::to_string(GetLuminance()) + " buzzer " + std::to_string(GetBuzzerVolume()) + "/" +
            std::to_string(GetBuzzerDuration()) + " touch " + std::to_string(GetTouchVolume()) +
            " saver " + std::to_string(GetScreenSaverType()) + "/" +
            std::to_string(GetScreenSaverWait()) + "/" + std::to_string(GetErrorBacklight()) +
            (IsScreenSaver() ? " on" : ""));
    }
    // The task's own expiry leaves no line, as it could fall between others and upset the exact
    // lists the tests compare.
    void onCycTimer(int32_t id) override {
        if (id != GetCycTimerId()) {
            probe_->Record("foreign cyc");
        }
    }
    bool SetBacklight(bool on) override {
        probe_->Record(on ? "backlight on" : "backlight off");
        return true;
    }
    void ApplyLuminance(int32_t level) override {
        probe_->Record("luminance " + std::to_string(level));
    }
    void Sound(int32_t ms) override { probe_->Record("sound " + std::to_string(ms)); }
    void Buzz() override { probe_->Record("buzz"); }
    void TouchSound() override { probe_->Record("touch"); }
    void OnGUIEvent(const _GUIEvt_& event) override {
        std::string line = "event";
        for (int32_t n : event.num_) {
            line += " " + std::to_string(n);
        }
        probe_->Record(line);
    }
    // The null case needs its own word, since a std::string cannot be built on from a null
    // pointer.
    void OnTaskValue(CFrmAbstTask* task) override {
        probe_->Record(std::string("value ") + (task == nullptr ? "none" : task->GetName()));
    }

private:
    // Not owned; it has to outlive the task's thread. The fixture's probe does, as the runners are
    // locals of the test bodies.
    TaskProbe* probe_;
};

// Makes the display task on a thread of its own and starts it as the
// process-wide one.
class GuiRunner {
public:
    // The task is made on the thread that runs it, as start() asks. The constructor returns only
    // after "start" was recorded, so getObj() and posts work from then on.
    explicit GuiRunner(TaskProbe* probe) : probe_(probe) {
        thread_ = std::thread([this] {
            auto task = std::make_unique<TestGUITask>(TaskParam("GUITask"), probe_);
            {
                // Set under the lock so that the waiting constructor cannot miss the notification.
                // The raw pointer stays good after the move below, which hands over ownership but
                // leaves the object where it is.
                std::lock_guard<std::mutex> guard(mutex_);
                task_ = task.get();
                made_.notify_all();
            }
            CGUITask::start(std::move(task));
        });
        std::unique_lock<std::mutex> guard(mutex_);
        made_.wait(guard, [this] { return task_ != nullptr; });
        guard.unlock();
        probe_->WaitForLine("start");
    }
    ~GuiRunner() { Stop(); }
    GuiRunner(const GuiRunner&) = delete;
    GuiRunner& operator=(const GuiRunner&) = delete;

    // May be called twice: a test stops early and the destructor calls it again. After the join
    // the task is destroyed and task_ dangles, so the joinable check also keeps it from being
    // used.
    void Stop() {
        if (thread_.joinable()) {
            task_->stop();
            thread_.join();
        }
    }

private:
    TaskProbe* probe_;
    std::mutex mutex_;
    std::condition_variable made_;
    CGUITask* task_ = nullptr;
    std::thread thread_;
};

class GuiTaskTest : public ConfigTest {
protected:
    void SetUp() override {
        ConfigTest::SetUp();
        // All but backlight-error-on are nonzero, while the task's members start at 0, so a
        // setting that was not taken over shows in the state line.
        Put("/appConfig.xml",
            XmlDoc("<app><screensaver-type>3</screensaver-type>"
                   "<screensaver-wait-time>60</screensaver-wait-time>"
                   "<backlight-error-on>0</backlight-error-on><luminance-level>7</luminance-level>"
                   "<buzzer-volume>2</buzzer-volume><buzzer-duration>1</buzzer-duration>"
                   "<touch-volume>4</touch-volume></app>"));
        // These values have exact binary forms, so the test can compare the doubles for equality.
        Put("/calibConfig.xml",
            XmlDoc("<calib><calib-param><param-a>1.5</param-a><param-b>2</param-b>"
                   "<param-c>3</param-c><param-d>4</param-d><param-e>5</param-e>"
                   "<param-f>-6.25</param-f></calib-param></calib>"));
        config_ = std::make_unique<CSysInit>();
    }
    void TearDown() override {
        config_.reset();
        ConfigTest::TearDown();
    }

    // Posts a command of up to 13 values and waits for its state line;
    // returns the lines it added.
    Lines Command(const std::vector<int32_t>& values) {
        // Values not given go out as 0, so {0} posts 13 zeros. More than 13 would run past the
        // array.
        int32_t message[CGUITask::kCmdValues] = {};
        std::copy(values.begin(), values.end(), message);
        // Counted before the post, because the task may record its lines before postMsg returns.
        const size_t before = probe_.Count();
        EXPECT_EQ(
            CFrmAbstTask::postMsg(CGUITask::getObj(), CGUITask::kCmdSize, message, kFrmMsgUser),
            kFrmPostOk);
        return WaitForState(before);
    }
    // Moves the framework clock on, then syncs through command 0.
    Lines Tick(int64_t ms) {
        // The result holds the lines of the timers that came due, then the state line of command
        // 0; with nothing due it is that one line.
        const size_t before = probe_.Count();
        FrmClockTick(ms);
        EXPECT_EQ(ReqGUINop(), kFrmPostOk);
        return WaitForState(before);
    }
    Lines Since(size_t mark) {
        const Lines lines = probe_.Lines();
        return Lines(lines.begin() + static_cast<std::ptrdiff_t>(mark), lines.end());
    }
    // Looks at one new line at a time: with before 4 it starts at lines[4]. A line that never
    // comes gives a failure and an empty list instead of a hang.
    Lines WaitForState(size_t before) {
        for (size_t n = before + 1;; ++n) {
            if (!probe_.WaitFor(n)) {
                ADD_FAILURE() << "no state line";
                return {};
            }
            const Lines lines = probe_.Lines();
            if (lines[n - 1].rfind("state ", 0) == 0) {
                return Lines(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end());
            }
        }
    }

    // Declared first, so it is destroyed after the other members.
    TaskFrameworkScope scope_;
    std::unique_ptr<CSysInit> config_;
    TaskProbe probe_;
};

TEST_F(GuiTaskTest, TheStartTakesTheConfigurationAndSwitchesTheBacklightOn) {
    {
        GuiRunner gui(&probe_);
        // The display state starts at 2, backlight off; the 0 shows that the start cleared that
        // bit.
        EXPECT_EQ(Command({0}), (Lines{"state 0 lum 7 buzzer 2/1 touch 4 saver 3/60/0"}));
        const int32_t cyc = CGUITask::getObj()->GetCycTimerId();
        EXPECT_GE(cyc, CFrmTaskTimers::kCycTimerIdFirst);
        EXPECT_LE(cyc, CFrmTaskTimers::kCycTimerIdLast);
        Tick(50);  // the cyclic timer of 5 x 10 ms runs
    }
    EXPECT_EQ(probe_.Lines()[0], "backlight on");
    EXPECT_EQ(probe_.Lines()[1], "start");
    // Read after the task is gone: the calibration belongs to the process. Six doubles of 8 bytes
    // fill the 48, and memcpy avoids reading them through a byte array that may not be aligned for
    // them.
    uint8_t calib[CGUITask::kCalibSize];
    CGUITask::GetTouchCalib(calib);
    double params[6];
    std::memcpy(params, calib, sizeof params);
    EXPECT_EQ(std::vector<double>(params, params + 6),
              (std::vector<double>{1.5, 2, 3, 4, 5, -6.25}));
}

TEST_F(GuiTaskTest, CommandsChangeTheSettingsAndReachTheHardware) {
    GuiRunner gui(&probe_);
    // The rows build on each other, so their order matters: " on" stays from the first row to the
    // last. Commands 6, 7 and 8 take their value from the place it has in command 5, so {7, 8, 3,
    // 9} sets the buzzer volume to 3 and ignores 8 and 9. Sounds are given in 10 ms, so 30 becomes
    // 300 ms, and INT32_MAX saturates. Command 13 is unknown and changes nothing.
    const struct {
        std::vector<int32_t> values;
        Lines expected;
    } cases[] = {
        {{1}, {"event -1 -1 -1 0 1 0", "state 0 lum 7 buzzer 2/1 touch 4 saver 3/60/0 on"}},
        {{4, 0}, {"backlight off", "state 2 lum 7 buzzer 2/1 touch 4 saver 3/60/0 on"}},
        {{4, 5}, {"backlight on", "state 0 lum 7 buzzer 2/1 touch 4 saver 3/60/0 on"}},
        {{5, 9, 0, 2, 0}, {"luminance 9", "state 0 lum 9 buzzer 0/2 touch 0 saver 3/60/0 on"}},
        {{9, 30}, {"state 0 lum 9 buzzer 0/2 touch 0 saver 3/60/0 on"}},  // volume 0: silent
        {{10}, {"state 0 lum 9 buzzer 0/2 touch 0 saver 3/60/0 on"}},
        {{7, 8, 3, 9}, {"state 0 lum 9 buzzer 3/2 touch 0 saver 3/60/0 on"}},
        {{8, 1, 1, 1, 5}, {"state 0 lum 9 buzzer 3/2 touch 5 saver 3/60/0 on"}},
        {{9, 30}, {"sound 300", "state 0 lum 9 buzzer 3/2 touch 5 saver 3/60/0 on"}},
        {{9, INT32_MAX}, {"sound 2147483647", "state 0 lum 9 buzzer 3/2 touch 5 saver 3/60/0 on"}},
        {{10}, {"touch", "state 0 lum 9 buzzer 3/2 touch 5 saver 3/60/0 on"}},
        {{6, 4}, {"luminance 4", "state 0 lum 4 buzzer 3/2 touch 5 saver 3/60/0 on"}},
        {{12, 2, 90, 1}, {"state 0 lum 4 buzzer 3/2 touch 5 saver 2/90/1 on"}},
        {{2}, {"value none", "state 0 lum 4 buzzer 3/2 touch 5 saver 2/90/1 on"}},
        {{0}, {"state 0 lum 4 buzzer 3/2 touch 5 saver 2/90/1 on"}},
        {{13, 1}, {"state 0 lum 4 buzzer 3/2 touch 5 saver 2/90/1 on"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Command(c.values), c.expected) << c.values[0];
    }
    // The twelve values after the command are 48 bytes, the whole calibration; they are checked
    // once the task has stopped.
    Command({11, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    // The posting helpers send their commands.
    size_t mark = probe_.Count();
    // The screen saver has been on since the first row, yet the event is sent again.
    EXPECT_EQ(ReqGUIScreenSaver(), kFrmPostOk);
    EXPECT_EQ(WaitForState(mark),
              (Lines{"event -1 -1 -1 0 1 0", "state 0 lum 4 buzzer 3/2 touch 5 saver 2/90/1 on"}));
    mark = probe_.Count();
    EXPECT_EQ(ReqGUITaskValue(), kFrmPostOk);
    EXPECT_EQ(WaitForState(mark),
              (Lines{"value none", "state 0 lum 4 buzzer 3/2 touch 5 saver 2/90/1 on"}));
    gui.Stop();
    uint8_t calib[CGUITask::kCalibSize];
    CGUITask::GetTouchCalib(calib);
    int32_t words[12];
    std::memcpy(words, calib, sizeof words);
    EXPECT_EQ(std::vector<int32_t>(words, words + 12),
              (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST_F(GuiTaskTest, TheBuzzerSoundsEveryHalfSecondForItsDuration) {
    GuiRunner gui(&probe_);
    const std::string state = "state 0 lum 7 buzzer 2/1 touch 4 saver 3/60/0";
    // Duration 1 gives 100 x 10 ms: at once (a timer of 0), after 500 ms
    // and after 1,000 ms.  The sync after the command shows the first sound.
    size_t mark = probe_.Count();
    Command({3, 1});
    Tick(0);
    EXPECT_EQ(Since(mark), (Lines{state, "buzz", state}));
    // One millisecond short of the step gives no sound; the next tick completes the 500 ms.
    EXPECT_EQ(Tick(499), (Lines{state}));
    EXPECT_EQ(Tick(1), (Lines{"buzz", state}));
    EXPECT_EQ(Tick(500), (Lines{"buzz", state}));
    // The fourth step is silent, and the timer id of 0 below shows that no further one is pending.
    EXPECT_EQ(Tick(500), (Lines{state}));
    EXPECT_EQ(CGUITask::getObj()->GetBuzzerTimerId(), 0);

    // Duration -1 sounds without end, until the buzzer is forgotten.
    const std::string endless = "state 0 lum 7 buzzer 2/-1 touch 4 saver 3/60/0";
    EXPECT_EQ(Command({5, 7, 2, -1, 4}), (Lines{"luminance 7", endless}));
    mark = probe_.Count();
    Command({3, 1});
    Tick(0);
    EXPECT_EQ(Since(mark), (Lines{endless, "buzz", endless}));
    // The third round is 1,500 ms after the first sound, where duration 1 was already silent.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Tick(500), (Lines{"buzz", endless}));
    }
    // A second value of 0 stops the buzzer. Two steps follow to show that nothing sets the timer
    // again.
    EXPECT_EQ(Command({3, 0}), (Lines{endless}));
    EXPECT_EQ(Tick(500), (Lines{endless}));  // the forgotten timer's expiry does nothing
    EXPECT_EQ(Tick(500), (Lines{endless}));

    // A long duration saturates instead of overflowing.
    EXPECT_EQ(Command({5, 7, 0, INT32_MAX, 4}),
              (Lines{"luminance 7", "state 0 lum 7 buzzer 0/2147483647 touch 4 saver 3/60/0"}));
    Command({3, 1});
    Tick(0);
    // The duration times 100 is held at INT32_MAX, and the first sound has taken one step of 50
    // off it.
    EXPECT_EQ(CGUITask::getObj()->GetBuzzerRemain(), INT32_MAX - CGUITask::kBuzzerStep);
}

TEST_F(GuiTaskTest, TheInstanceIsForgottenWhenItsLoopEnds) {
    { GuiRunner gui(&probe_); }
    // EXPECT_EXIT runs the call in a child process, so the exit does not end the test run. The
    // empty pattern accepts any error output.
    EXPECT_EXIT(CGUITask::getObj(), testing::ExitedWithCode(kFatalExitStatus), "");
}

// Needs no fixture, as the missing task ends the process before anything is posted. GoogleTest
// runs suites named DeathTest ahead of the others.
TEST(GuiTaskDeathTest, WithoutTheTaskAccessAndPostsEndTheProcess) {
    EXPECT_EXIT(CGUITask::getObj(), testing::ExitedWithCode(kFatalExitStatus), "");
    EXPECT_EXIT(ReqGUINop(), testing::ExitedWithCode(kFatalExitStatus), "");
    EXPECT_EXIT(ReqGUIScreenSaver(), testing::ExitedWithCode(kFatalExitStatus), "");
    EXPECT_EXIT(ReqGUITaskValue(), testing::ExitedWithCode(kFatalExitStatus), "");
}

}  // namespace
