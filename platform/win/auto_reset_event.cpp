#include "platform/auto_reset_event.h"

#include <windows.h>

namespace platform {

struct AutoResetEvent::Signal {
    HANDLE event = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);  // auto-reset, unset
    ~Signal() {
        if (event != nullptr) {
            ::CloseHandle(event);
        }
    }
};

AutoResetEvent::AutoResetEvent() : signal_(std::make_unique<Signal>()) {}

AutoResetEvent::~AutoResetEvent() {
    // Waits for a set still in progress on another thread.
    std::lock_guard<std::mutex> guard(mutex_);
}

void AutoResetEvent::SignalLocked() {
    ::SetEvent(signal_->event);
}

bool AutoResetEvent::Wait(int64_t milliseconds) {
    // INFINITE is the largest count; a longer finite wait is cut to just below it.
    const DWORD limit = milliseconds < 0 ? INFINITE
                        : milliseconds >= static_cast<int64_t>(INFINITE)
                            ? INFINITE - 1
                            : static_cast<DWORD>(milliseconds);
    return ::WaitForSingleObject(signal_->event, limit) == WAIT_OBJECT_0;
}

}  // namespace platform
