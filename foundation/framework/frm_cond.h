// The wake-up condition of a task: one auto-reset, initially unsignalled
// event.
#pragma once

#include <cstdint>

#include "foundation/base/root_object.h"
#include "platform/auto_reset_event.h"

class CFrmCond : public CFrmRootObject {
public:
    static constexpr int64_t kWaitForever = -1;

    CFrmCond() = default;
    CFrmCond(const CFrmCond&) = delete;
    CFrmCond& operator=(const CFrmCond&) = delete;

    void signal() { m_Event.Set(); }
    // Runs the step and signals at once, so that a waiter that sees the step
    // may destroy the condition: the signal is over by then.
    template <class Step>
    void signalAfter(Step step) {
        m_Event.SetAfter(step);
    }
    // Waits the milliseconds given (kWaitForever: without limit); 0 when
    // signalled, -1 on time-out.
    int32_t wait(int64_t milliseconds) { return m_Event.Wait(milliseconds) ? 0 : -1; }

private:
    platform::AutoResetEvent m_Event;
};
