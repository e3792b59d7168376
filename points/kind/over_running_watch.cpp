/*
 * Starts or stops a point's over-running timer after a state change, with the status bit deciding
 * whether there is anything to start or clear.
 */
#include "points/kind/over_running_watch.h"

#include "points/core/mira_point.h"
#include "points/kind/point_timer.h"

namespace {

bool IsOverRunning(CMiraPoint& point) {
    return (point.GetStatusBits() & kStatusOverRunning) != 0;
}

}  // namespace

void WatchOverRunning(CMiraPoint& point, int32_t setting, int32_t& timer, int32_t state) {
    if (setting == 0) {
        return;
    }
    if (state == 0) {
        StopPointTimer(timer);
        if (IsOverRunning(point)) {
            point.SetStatusBits(kStatusOverRunning, 0);
        }
    } else if (!IsOverRunning(point)) {
        // A state other than 0 counts as on here, 2 included.
        ArmPointTimer(timer);
    }
}
