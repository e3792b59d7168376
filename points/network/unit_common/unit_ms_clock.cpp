/*
 * Gives the current time in milliseconds from a replaceable clock function held in an atomic
 * pointer, or from the steady clock while that pointer is null.
 */
#include "points/network/unit_common/unit_ms_clock.h"

#include <atomic>
#include <chrono>

namespace {

std::atomic<XrMsClock> g_clock{nullptr};

}  // namespace

void SetXrMsClock(XrMsClock clock) {
    g_clock.store(clock);
}

int64_t XrNowMs() {
    if (XrMsClock clock = g_clock.load()) {
        return clock();
    }
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
}
