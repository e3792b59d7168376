// The calling thread: its id, a sleep and a yield of the processor; and the
// id of its process.
#pragma once

#include <cstdint>

namespace platform {

// The calling thread's id in the system; never 0 for a running thread.
uint32_t CurrentThreadId();

// The calling process's id in the system.
uint32_t CurrentProcessId();

// Sleeps the milliseconds given; 0 yields the processor once.
void SleepMs(uint32_t milliseconds);

}  // namespace platform
