// The processors this process may use, as Windows says: those of the
// process's affinity mask (of its processor group).
#include <windows.h>

#include <bit>
#include <thread>

#include "platform/thread.h"

namespace platform {

int32_t UsableProcessorCount() {
    DWORD_PTR process_mask = 0;
    DWORD_PTR system_mask = 0;
    if (::GetProcessAffinityMask(::GetCurrentProcess(), &process_mask, &system_mask) != 0 &&
        process_mask != 0) {
        return static_cast<int32_t>(std::popcount(static_cast<unsigned long long>(process_mask)));
    }
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : static_cast<int32_t>(cores < 64 ? cores : 64);
}

}  // namespace platform
