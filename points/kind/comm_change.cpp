#include "points/kind/comm_change.h"

#include "foundation/framework/semaphore.h"
#include "points/core/mira_point.h"

bool TakeCommChange(CMiraPoint& point, int32_t state) {
    CUtlSemaphore guard(&point);
    if (state == point.GetCommState()) {
        return false;
    }
    point.SetCommState(state);
    return state == 1;
}

void ReportCommReturn(CMiraPoint& point) {
    CUtlSemaphore guard(&point);
    point.ReportStateChange(point.GetErrorCode(), point.GetSavedErrorCode());
    point.NotifyStatusBitChanges(point.GetSavedStatusBits());
}

bool TakeCommReturn(CMiraPoint& point, int32_t state, CommRepeat repeat) {
    CUtlSemaphore guard(&point);
    if (repeat == CommRepeat::kIgnored) {
        if (!TakeCommChange(point, state)) {
            return false;
        }
    } else {
        point.SetCommState(state);
        if (state != 1) {
            return false;
        }
    }
    ReportCommReturn(point);
    return true;
}
