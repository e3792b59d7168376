// An auto-reset event, initially unsignalled: a wait returns when the event
// is set (and resets it) or when its time runs out.  Setting it from any
// thread wakes one waiter; a set with no waiter is kept for the next wait.
// A set is over before the event can be destroyed, so the waiter may end
// the event's owner as soon as it sees what the setter did.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

namespace platform {

class AutoResetEvent {
public:
    AutoResetEvent();
    ~AutoResetEvent();
    AutoResetEvent(const AutoResetEvent&) = delete;
    AutoResetEvent& operator=(const AutoResetEvent&) = delete;

    void Set() {
        SetAfter([] {});
    }
    // Runs the step, then sets the event, all under the event's own lock.
    template <class Step>
    void SetAfter(Step step) {
        std::lock_guard<std::mutex> guard(mutex_);
        step();
        SignalLocked();
    }

    // Waits at most the milliseconds given (a negative count waits without
    // limit).  True when the event was set, false when the time ran out.
    bool Wait(int64_t milliseconds);

private:
    // The host's wake-up, set with the lock held.
    struct Signal;
    void SignalLocked();

    std::mutex mutex_;
    std::unique_ptr<Signal> signal_;
};

}  // namespace platform
