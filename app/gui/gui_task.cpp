#include "app/gui/gui_task.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "foundation/base/error_report.h"
#include "foundation/framework/semaphore.h"
#include "foundation/framework/task_registry.h"
#include "stores/config/sys_init.h"

namespace {

std::atomic<CGUITask*> g_gui_task{nullptr};

// Touched on the display task's thread only.
int32_t g_touch_volume = 0;
uint8_t g_touch_calib[CGUITask::kCalibSize] = {};

int32_t Saturated(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// Value i (0 the command) of a command message; a short message reads 0.
int32_t Value(const void* data, uint32_t length, uint32_t i) {
    int32_t value = 0;
    if (length >= (i + 1) * 4) {
        std::memcpy(&value, static_cast<const uint8_t*>(data) + i * 4, 4);
    }
    return value;
}

int32_t PostCommand(int32_t command) {
    int32_t values[CGUITask::kCmdValues] = {command};
    return CFrmAbstTask::postMsg(CGUITask::getObj(), CGUITask::kCmdSize, values, kFrmMsgUser);
}

}  // namespace

CGUITask::CGUITask(const FrmTaskParam_t& param) : CFrmAbstTask(param) {}

void CGUITask::start(const FrmTaskParam_t& param) {
    start(std::make_unique<CGUITask>(param));
}

void CGUITask::start(std::unique_ptr<CGUITask> task) {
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
    std::memcpy(out, g_touch_calib, kCalibSize);
}

void CGUITask::onStart() {
    m_nCycTimerId = startCycTimer(5);
    m_nScreenSaverType = CSysInit::GetScreensaverType();
    m_nScreenSaverWait = CSysInit::GetScreensaverWaitTime();
    m_nErrorBacklight = CSysInit::IsBacklightErrorOn() ? 1 : 0;
    m_nLuminance = CSysInit::GetLuminanceLevel();
    m_nBuzzerVolume = CSysInit::GetBuzzerVolume();
    m_nBuzzerDuration = CSysInit::GetBuzzerDuration();
    g_touch_volume = CSysInit::GetTouchVolume();
    const SysInitCalibParams_t calib = CSysInit::GetCalibParams();
    static_assert(sizeof calib.param == kCalibSize);
    std::memcpy(g_touch_calib, calib.param, kCalibSize);
    SetBacklight(true);
    m_nDisplayState = 0;
}

void CGUITask::Backlight(bool on) {
    SetBacklight(on);
    const bool was_on_state = m_nDisplayState == 1 || m_nDisplayState == 3;
    if (on) {
        m_nDisplayState = was_on_state ? 1 : 0;
    } else {
        m_nDisplayState = was_on_state ? 3 : 2;
    }
}

void CGUITask::onMsg(const void* data, uint32_t length) {
    auto value = [&](uint32_t i) { return Value(data, length, i); };
    switch (value(0)) {
        case kCmdScreenSaver: {
            m_bScreenSaver = true;
            _GUIEvt_ event;
            const int32_t numbers[_GUIEvt_::kNumCount] = {-1, -1, -1, 0, 1, 0};
            std::copy(numbers, numbers + _GUIEvt_::kNumCount, event.m_nNum);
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
                CUtlSemaphore guard(registry);
                other = registry->second_special_task;
            }
            OnTaskValue(other);
            break;
        }
        case kCmdBuzzer:
            if (value(1) != 0) {
                m_nBuzzerRemain = Saturated(int64_t{m_nBuzzerDuration} * 100);
                m_nBuzzerTimerId = startTimer(0);
            } else {
                m_nBuzzerTimerId = 0;
            }
            break;
        case kCmdBacklight:
            Backlight(value(1) != 0);
            break;
        case kCmdSettings:
            m_nLuminance = value(1);
            ApplyLuminance(m_nLuminance);
            m_nBuzzerVolume = value(2);
            m_nBuzzerDuration = value(3);
            g_touch_volume = value(4);
            break;
        case kCmdLuminance:
            m_nLuminance = value(1);
            ApplyLuminance(m_nLuminance);
            break;
        case kCmdBuzzerVolume:
            m_nBuzzerVolume = value(2);
            break;
        case kCmdTouchVolume:
            g_touch_volume = value(4);
            break;
        case kCmdSound:
            if (m_nBuzzerVolume > 0) {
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
                const int32_t word = value(1 + i);
                std::memcpy(g_touch_calib + i * 4, &word, 4);
            }
            break;
        case kCmdScreenSaverSettings:
            m_nScreenSaverType = value(1);
            m_nScreenSaverWait = value(2);
            m_nErrorBacklight = value(3);
            break;
        default:
            break;
    }
}

void CGUITask::onTimer(int32_t id) {
    if (id == 0 || id != m_nBuzzerTimerId) {
        return;
    }
    m_nBuzzerTimerId = 0;
    if (m_nBuzzerVolume > 0) {
        Buzz();
    }
    if (m_nBuzzerRemain < 0) {
        m_nBuzzerTimerId = startTimer(kBuzzerStep);
    } else if (m_nBuzzerRemain >= kBuzzerStep) {
        m_nBuzzerRemain -= kBuzzerStep;
        m_nBuzzerTimerId = startTimer(kBuzzerStep);
    }
}

int32_t ReqGUINop() {
    return PostCommand(CGUITask::kCmdNop);
}

int32_t ReqGUIScreenSaver() {
    return PostCommand(CGUITask::kCmdScreenSaver);
}

int32_t ReqGUITaskValue() {
    return PostCommand(CGUITask::kCmdTaskValue);
}
