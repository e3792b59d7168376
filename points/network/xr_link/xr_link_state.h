// The link state of the network adaptor's analog and pulse points: whether
// a data frame has been received (1), whether the unit's communication is
// up (2), or both (3, the point's communication state is then 1).  A data
// frame and the communication report each step the state; the kind then
// applies the new state with its own steps when it changed.
#pragma once

#include <cstdint>

#include "points/core/comm_state.h"

class CMiraPoint;

class CXrLinkState {
public:
    int32_t Get() const { return m_nState; }
    // After a data frame: 0 becomes 1, 2 becomes 3, others stay.
    int32_t AfterData() const;
    // After the communication report: kNormal takes 0 to 2 and 1 to 3; any
    // other state gives 0.
    int32_t AfterComm(CommState comm) const;
    // Stores the state; true when it changed.
    bool Change(int32_t state);

private:
    int32_t m_nState = 0;
};

// The steps of the Local and Proxy forms when the link reaches 3:
// communication normal, the error code reported against the one saved at
// the loss and, when asked, the status bits changed since the loss.
void TakeXrLinkUp(CMiraPoint& point, bool notify_status_bits);
// The link state of a Local or Proxy form: nothing unless it changes; 3
// brings the communication up (TakeXrLinkUp), 0 takes it down.  True when
// it came up, so the kind adds its own steps.
bool ApplyXrLinkState(CMiraPoint& point, CXrLinkState& link, int32_t state,
                      bool notify_status_bits);
// The Remote forms' link step: the state is stored and, for 3 or 0, the
// communication state becomes 1 or 0 and the state is notified.
void TakeRemoteXrLink(CMiraPoint& point, CXrLinkState& link, int32_t state);
