/*
 * Gives the system's ids of the calling thread and process, and a sleep.
 */
#include "platform/this_thread.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace platform {

uint32_t CurrentThreadId() {
    return static_cast<uint32_t>(::syscall(SYS_gettid));
}

uint32_t CurrentProcessId() {
    return static_cast<uint32_t>(::getpid());
}

void SleepMs(uint32_t milliseconds) {
    if (milliseconds == 0) {
        // Zero only offers the processor to other threads; it sets no minimum pause.
        std::this_thread::yield();
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
}

}  // namespace platform
