// The link of a Proxy form to the sub unit that serves its point.  Every
// Proxy form keeps a link flag (0 at construction, 1 while the sub unit is
// reachable) and the communication state that the sub unit last reported
// (-1 at construction).  The controller's own kinds (digital points, pulse
// input) follow the link with their communication state: a lost link of
// the point's unit takes it to 0, a restored one back to 1, after which the
// status changes since the loss are notified and a waiting run starts.
#pragma once

#include <cstdint>

#include "points/core/comm_state.h"

class CMiraPoint;

class CProxyLink {
public:
    int32_t GetLinkFlag() const { return m_nLinkFlag; }
    CommState GetRemoteState() const { return m_nRemoteState; }
    void SetRemoteState(CommState state) { m_nRemoteState = state; }

    // A lost link concerns the point when it is the link to the point's
    // unit and the loss is not flagged (flag 0); the link flag is then 0.
    bool TakeLoss(CMiraPoint& point, int32_t unit, int32_t flag);
    void TakeRestore() { m_nLinkFlag = 1; }

    // The controller's own kinds: OnUnitLinkLost takes the communication
    // state to 0 when the loss concerns the point and the state is 1;
    // OnUnitLinkRestored begins with the link flag 1 and communication
    // state 1.
    void LoseCoreLink(CMiraPoint& point, int32_t unit, int32_t flag);
    void RestoreCoreLink(CMiraPoint& point);

private:
    int32_t m_nLinkFlag = 0;
    CommState m_nRemoteState = CommState::kNeverReported;
};

// A step of OnUnitLinkRestored of the controller's own kinds: the status
// bits that changed since the word kept at the loss are notified.  Last, a
// run that waited for the link goes on (CMiraPoint::ResumeRunCommon).
void NotifyChangesSinceLoss(CMiraPoint& point);
