/*
 * Keeps the clock in one atomic counter.
 */
#include "foundation/framework/frm_system_time.h"

#include <atomic>

namespace {

std::atomic<int64_t> g_clock{0};

}  // namespace

CFrmSystemTime CFrmSystemTime::getCurrent() {
    return CFrmSystemTime(g_clock.load());
}

CFrmSystemTime CFrmSystemTime::advance(int64_t milliseconds) {
    if (milliseconds <= 0) {
        return getCurrent();
    }
    // fetch_add returns the reading before the addition, so the milliseconds are added again.
    return CFrmSystemTime(g_clock.fetch_add(milliseconds) + milliseconds);
}
