/*
 * Works out a point's next link state and applies it under the point's lock. AfterData and
 * AfterComm compute the state without storing it; ApplyXrLinkState or TakeRemoteXrLink then stores
 * it and moves the communication state. The first acts on a change alone, the second on each 3 or
 * 0, repeated or not.
 */
#include "points/network/xr_link/xr_link_state.h"

#include "foundation/framework/semaphore.h"
#include "points/core/mira_point.h"

int32_t CXrLinkState::AfterData() const {
    if (m_nState == 0) {
        return 1;
    }
    return m_nState == 2 ? 3 : m_nState;
}

int32_t CXrLinkState::AfterComm(CommState comm) const {
    if (comm != CommState::kNormal) {
        // A loss drops the data half too: 3 goes to 0, and the returning communication gives 2
        // until another data frame arrives.
        return 0;
    }
    if (m_nState == 0) {
        return 2;
    }
    return m_nState == 1 ? 3 : m_nState;
}

bool CXrLinkState::Change(int32_t state) {
    if (state == m_nState) {
        return false;
    }
    m_nState = state;
    return true;
}

void TakeXrLinkUp(CMiraPoint& point, bool notify_status_bits) {
    CUtlSemaphore guard(&point);
    point.SetCommState(CommState::kNormal);
    point.ReportStateChange(point.GetErrorCode(), point.GetSavedErrorCode());
    if (notify_status_bits) {
        point.NotifyStatusBitChanges(point.GetSavedStatusBits());
    }
}

bool ApplyXrLinkState(CMiraPoint& point, CXrLinkState& link, int32_t state,
                      bool notify_status_bits) {
    CUtlSemaphore guard(&point);
    if (!link.Change(state)) {
        return false;
    }
    if (state == 3) {
        // This locks the point a second time, so the lock must allow nesting within one thread.
        TakeXrLinkUp(point, notify_status_bits);
        return true;
    }
    if (state == 0) {
        point.SetCommState(CommState::kLost);
    }
    return false;
}

void TakeRemoteXrLink(CMiraPoint& point, CXrLinkState& link, int32_t state) {
    CUtlSemaphore guard(&point);
    link.Change(state);
    if (state == 3 || state == 0) {
        point.SetCommState(state == 3 ? CommState::kNormal : CommState::kLost);
        point.NotifyState();
    }
}
