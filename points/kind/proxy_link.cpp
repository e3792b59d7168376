/*
 * Carries the loss and return of a sub unit's link into the point's communication state, holding
 * the point's lock throughout.
 */
#include "points/kind/proxy_link.h"

#include "foundation/framework/semaphore.h"
#include "points/core/mira_point.h"

bool CProxyLink::TakeLoss(CMiraPoint& point, int32_t unit, int32_t flag) {
    PCom_t pcom;
    point.GetPCom(pcom);
    if (unit != pcom.mira_no || flag != 0) {
        return false;
    }
    m_nLinkFlag = 0;
    return true;
}

void CProxyLink::LoseCoreLink(CMiraPoint& point, int32_t unit, int32_t flag) {
    CUtlSemaphore guard(&point);
    // TakeLoss comes first because it clears the link flag, which must happen even when the state
    // is not normal.
    if (TakeLoss(point, unit, flag) && point.IsCommNormal()) {
        point.SetCommState(CommState::kLost);
    }
}

void CProxyLink::RestoreCoreLink(CMiraPoint& point) {
    CUtlSemaphore guard(&point);
    TakeRestore();
    point.SetCommState(CommState::kNormal);
}

void NotifyChangesSinceLoss(CMiraPoint& point) {
    CUtlSemaphore guard(&point);
    point.NotifyStatusBitChanges(point.GetSavedStatusBits());
}
