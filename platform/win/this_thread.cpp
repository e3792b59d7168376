#include "platform/this_thread.h"

#include <windows.h>

namespace platform {

uint32_t CurrentThreadId() {
    return static_cast<uint32_t>(::GetCurrentThreadId());
}

uint32_t CurrentProcessId() {
    return static_cast<uint32_t>(::GetCurrentProcessId());
}

void SleepMs(uint32_t milliseconds) {
    // Sleep(0) gives the rest of the time slice to another ready thread.
    ::Sleep(milliseconds);
}

}  // namespace platform
