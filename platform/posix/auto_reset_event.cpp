/*
 * A flag under a mutex, with a condition variable to wake its waiter: a set made before the wait
 * is kept, and two sets with no wait between them count as one.
 */
#include "platform/auto_reset_event.h"

#include <chrono>
#include <condition_variable>

namespace platform {

struct AutoResetEvent::Signal {
    std::condition_variable changed;
    bool signalled = false;
};

AutoResetEvent::AutoResetEvent() : signal_(std::make_unique<Signal>()) {}

AutoResetEvent::~AutoResetEvent() {
    // Waits for a set still in progress on another thread.
    std::lock_guard<std::mutex> guard(mutex_);
}

void AutoResetEvent::SignalLocked() {
    signal_->signalled = true;
    signal_->changed.notify_one();
}

bool AutoResetEvent::Wait(int64_t milliseconds) {
    std::unique_lock<std::mutex> guard(mutex_);
    Signal& s = *signal_;
    // A negative time waits without limit.
    if (milliseconds < 0) {
        s.changed.wait(guard, [&s] { return s.signalled; });
    } else if (!s.changed.wait_for(guard, std::chrono::milliseconds(milliseconds),
                                   [&s] { return s.signalled; })) {
        return false;
    }
    // Cleared under the same lock, so one set ends one wait.
    s.signalled = false;
    return true;
}

}  // namespace platform
