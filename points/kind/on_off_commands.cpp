/*
 * Turns on/off commands into posted requests and keeps asking for off while a stop holds; the
 * caller owns the timer id, which is changed by reference and merely compared by value.
 */
#include "points/kind/on_off_commands.h"

#include "foundation/framework/semaphore.h"
#include "points/core/mira_point.h"
#include "points/core/requests/task_requests.h"
#include "points/kind/point_timer.h"

void PostPointOnOffRequest(CMiraPoint& point, int32_t on_off, int32_t code) {
    CUtlSemaphore guard(&point);
    // Drawn under the same lock as the post, so two callers cannot post their numbers out of
    // order.
    const int32_t sequence = point.NextRequestSeq();
    ReqPointOnOff(point.GetId(), kPointRequestSource, on_off, code, sequence);
}

void HoldOffForStop(CMiraPoint& point, int32_t& stop_retry_timer, int32_t active) {
    CUtlSemaphore guard(&point);
    if (active == 1) {
        point.RequestOnOff(0, 0);
        ArmPointTimer(stop_retry_timer);
    } else {
        StopPointTimer(stop_retry_timer);
    }
}

bool OnStopRetryTimer(CMiraPoint& point, int32_t stop_retry_timer, int32_t id) {
    CUtlSemaphore guard(&point);
    if (!IsPointTimer(stop_retry_timer, id)) {
        return false;
    }
    point.RequestOnOff(0, 0);
    return true;
}
