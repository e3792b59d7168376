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
