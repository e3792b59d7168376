// An auto-reset event, initially unsignalled: a wait returns when the event
// is set (and resets it) or when its time runs out.  Setting it from any
// thread wakes one waiter; a set with no waiter is kept for the next wait.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace platform {

class AutoResetEvent {
public:
    AutoResetEvent() = default;
    AutoResetEvent(const AutoResetEvent&) = delete;
    AutoResetEvent& operator=(const AutoResetEvent&) = delete;

    void Set();

    // Waits at most the milliseconds given (a negative count waits without
    // limit).  True when the event was set, false when the time ran out.
    bool Wait(int64_t milliseconds);

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool signalled_ = false;
};

}  // namespace platform
