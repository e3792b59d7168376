#include "platform/auto_reset_event.h"

#include <chrono>

namespace platform {

AutoResetEvent::~AutoResetEvent() {
    // Waits for a set still in progress on another thread.
    std::lock_guard<std::mutex> guard(mutex_);
}

bool AutoResetEvent::Wait(int64_t milliseconds) {
    std::unique_lock<std::mutex> guard(mutex_);
    if (milliseconds < 0) {
        changed_.wait(guard, [this] { return signalled_; });
    } else if (!changed_.wait_for(guard, std::chrono::milliseconds(milliseconds),
                                  [this] { return signalled_; })) {
        return false;
    }
    signalled_ = false;
    return true;
}

}  // namespace platform
