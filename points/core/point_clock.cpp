/*
 * Answers the current time in seconds from a replaceable clock function, or from the system clock
 * while none is set.
 */
#include "points/core/point_clock.h"

#include <atomic>

#include "foundation/time/utl_time.h"

namespace {

std::atomic<PointClock> g_clock{nullptr};

}  // namespace

void SetPointClock(PointClock clock) {
    g_clock.store(clock);
}

int32_t PointNow() {
    if (PointClock clock = g_clock.load()) {
        return clock();
    }
    return CUtlTime::Now().GetSeconds();
}
