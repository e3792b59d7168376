/*
 * Handles the display task's commands, each a message of 32-bit values with the command first.
 * onStart loads the settings from CSysInit, onMsg changes them or acts on them, and onTimer
 * repeats the buzzer pulses. The request functions at the end post to the task held in g_gui_task,
 * so they need a task that has been started; without one getObj reports a fatal error.
 */
#include "app/gui/gui_task.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "foundation/base/error_report.h"
#include "foundation/framework/semaphore.h"
#include "foundation/framework/task_registry.h"
#include "stores/config/sys_init.h"

namespace {

// Atomic because getObj may be called from a thread other than the one that starts the task.
std::atomic<CGUITask*> g_gui_task{nullptr};

// Touched on the display task's thread only.
int32_t g_touch_volume = 0;
uint8_t g_touch_calib[CGUITask::kCalibSize] = {};

// Callers multiply in 64 bits first, so a large product is clamped instead of overflowing:
// 30000000 * 100 becomes 2147483647.
int32_t Saturated(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// Value i (0 the command) of a command message; a short message reads 0.
int32_t Value(const void* data, uint32_t length, uint32_t i) {
    int32_t value = 0;
    // Value i needs (i + 1) * 4 bytes, so value 1 needs 8. The copy avoids relying on the
    // alignment of the message data.
    if (length >= (i + 1) * 4) {
        std::memcpy(&value, static_cast<const uint8_t*>(data) + i * 4, 4);
    }
    return value;
}

int32_t PostCommand(int32_t command) {
    // The values after the command are zero.
    int32_t values[CGUITask::kCmdValues] = {command};
    return CFrmAbstTask::postMsg(CGUITask::getObj(), CGUITask::kCmdSize, values, kFrmMsgUser);
}

}  // namespace

CGUITask::CGUITask(const FrmTaskParam_t& param) : CFrmAbstTask(param) {}

void CGUITask::start(const FrmTaskParam_t& param) {
    start(std::make_unique<CGUITask>(param));
}

void CGUITask::start(std::unique_ptr<CGUITask> task) {
    // Published before run() so that getObj already works inside the task, and withdrawn before
    // the task object is destroyed.
    g_gui_task.store(task.get());
    task->run();
    g_gui_task.store(nullptr);
}

CGUITask* CGUITask::getObj() {
    CGUITask* task = g_gui_task.load();
    if (task == nullptr) {
        fatalError();
    }
    return task;
}

int32_t CGUITask::GetTouchVolume() {
    return g_touch_volume;
}

void CGUITask::GetTouchCalib(uint8_t out[kCalibSize]) {
    // The array parameter is really a pointer, so the caller must provide all kCalibSize bytes.
    std::memcpy(out, g_touch_calib, kCalibSize);
}

void CGUITask::onStart() {
    cyc_timer_id_ = startCycTimer(5);
    screen_saver_type_ = CSysInit::GetScreensaverType();
    screen_saver_wait_ = CSysInit::GetScreensaverWaitTime();
    error_backlight_ = CSysInit::IsBacklightErrorOn() ? 1 : 0;
    luminance_ = CSysInit::GetLuminanceLevel();
    buzzer_volume_ = CSysInit::GetBuzzerVolume();
    buzzer_duration_ = CSysInit::GetBuzzerDuration();
    g_touch_volume = CSysInit::GetTouchVolume();
    const SysInitCalibParams_t calib = CSysInit::GetCalibParams();
    static_assert(sizeof calib.param == kCalibSize);
    std::memcpy(g_touch_calib, calib.param, kCalibSize);
    SetBacklight(true);
    display_state_ = 0;
}

void CGUITask::Backlight(bool on) {
    SetBacklight(on);
    // The states form two pairs, 0 with 2 and 1 with 3, the first of each being on. Switching
    // stays within the pair: 1 goes to 3 when turned off and back to 1 when turned on.
    const bool was_on_state = display_state_ == 1 || display_state_ == 3;
    if (on) {
        display_state_ = was_on_state ? 1 : 0;
    } else {
        display_state_ = was_on_state ? 3 : 2;
    }
}

void CGUITask::onMsg(const void* data, uint32_t length) {
    auto value = [&](uint32_t i) { return Value(data, length, i); };
    switch (value(0)) {
        case kCmdScreenSaver: {
            screen_saver_ = true;
            _GUIEvt_ event;
            const int32_t numbers[_GUIEvt_::kNumCount] = {-1, -1, -1, 0, 1, 0};
            std::copy(numbers, numbers + _GUIEvt_::kNumCount, event.num_);
            OnGUIEvent(event);
            break;
        }
        case kCmdTaskValue: {
            FrmTaskRegistry_t* registry = FrmTaskRegistry_t::getObj();
            if (registry == nullptr) {
                fatalError();
            }
            CFrmAbstTask* other;
            {
                // The lock covers only the read of the pointer and is released before OnTaskValue
                // runs.
                CUtlSemaphore guard(registry);
                other = registry->second_special_task;
            }
            OnTaskValue(other);
            break;
        }
        case kCmdBuzzer:
            if (value(1) != 0) {
                // A negative duration gives a negative remainder, which onTimer treats as buzzing
                // without end. The first pulse also comes from onTimer, through the timer started
                // with 0.
                buzzer_remain_ = Saturated(int64_t{buzzer_duration_} * 100);
                buzzer_timer_id_ = startTimer(0);
            } else {
                // A pending timer is not cancelled here; when it fires, its id no longer matches
                // and onTimer ignores it.
                buzzer_timer_id_ = 0;
            }
            break;
        case kCmdBacklight:
            Backlight(value(1) != 0);
            break;
        case kCmdSettings:
            luminance_ = value(1);
            ApplyLuminance(luminance_);
            buzzer_volume_ = value(2);
            buzzer_duration_ = value(3);
            g_touch_volume = value(4);
            break;
        case kCmdLuminance:
            luminance_ = value(1);
            ApplyLuminance(luminance_);
            break;
        case kCmdBuzzerVolume:
            // Each volume keeps the position it has in kCmdSettings, so this one is read from
            // value 2 and the touch volume from value 4.
            buzzer_volume_ = value(2);
            break;
        case kCmdTouchVolume:
            g_touch_volume = value(4);
            break;
        case kCmdSound:
            if (buzzer_volume_ > 0) {
                Sound(Saturated(int64_t{value(1)} * 10));
            }
            break;
        case kCmdTouchSound:
            if (g_touch_volume > 0) {
                TouchSound();
            }
            break;
        case kCmdTouchCalib:
            for (uint32_t i = 0; i < kCalibSize / 4; ++i) {
                // Words that a short message does not reach are set to zero, not left as they
                // were.
                const int32_t word = value(1 + i);
                std::memcpy(g_touch_calib + i * 4, &word, 4);
            }
            break;
        case kCmdScreenSaverSettings:
            screen_saver_type_ = value(1);
            screen_saver_wait_ = value(2);
            error_backlight_ = value(3);
            break;
        default:
            break;
    }
}

void CGUITask::onTimer(int32_t id) {
    if (id == 0 || id != buzzer_timer_id_) {
        return;
    }
    buzzer_timer_id_ = 0;
    if (buzzer_volume_ > 0) {
        Buzz();
    }
    // With a remainder of two and a half steps, pulses come at the start and after one and two
    // steps; the half step left then starts no further timer. A remainder of 0 gives a single
    // pulse.
    if (buzzer_remain_ < 0) {
        buzzer_timer_id_ = startTimer(kBuzzerStep);
    } else if (buzzer_remain_ >= kBuzzerStep) {
        buzzer_remain_ -= kBuzzerStep;
        buzzer_timer_id_ = startTimer(kBuzzerStep);
    }
}

int32_t ReqGUINop() {
    return PostCommand(CGUITask::kCmdNop);
}

int32_t ReqGUIScreenSaver() {
    return PostCommand(CGUITask::kCmdScreenSaver);
}

int32_t ReqGUITaskValue() {
    // The result is that of posting; the other task is looked up later, when onMsg handles the
    // command.
    return PostCommand(CGUITask::kCmdTaskValue);
}
