/*
 * Compares a reported communication state with the point's own and, on a return, has the point
 * report what changed. TakeCommReturn calls the other two functions while holding the point's
 * semaphore, so the guard must nest.
 */
#include "points/kind/comm_change.h"

#include "foundation/framework/semaphore.h"
#include "points/core/mira_point.h"

bool TakeCommChange(CMiraPoint& point, CommState state) {
    CUtlSemaphore guard(&point);
    if (state == point.GetCommState()) {
        return false;
    }
    point.SetCommState(state);
    return state == CommState::kNormal;
}

void ReportCommReturn(CMiraPoint& point) {
    CUtlSemaphore guard(&point);
    point.ReportStateChange(point.GetErrorCode(), point.GetSavedErrorCode());
    point.NotifyStatusBitChanges(point.GetSavedStatusBits());
}

bool TakeCommReturn(CMiraPoint& point, CommState state, CommRepeat repeat) {
    CUtlSemaphore guard(&point);
    if (repeat == CommRepeat::kIgnored) {
        if (!TakeCommChange(point, state)) {
            return false;
        }
    } else {
        // Stored without comparing, so a repeated kNormal still reaches the reports below.
        point.SetCommState(state);
        if (state != CommState::kNormal) {
            return false;
        }
    }
    ReportCommReturn(point);
    return true;
}
