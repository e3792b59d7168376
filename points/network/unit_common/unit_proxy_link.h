// The link of an indoor-type unit's Proxy form (indoor unit, ventilator,
// air-handling unit, chiller, desiccant ventilator) to the sub unit that
// drives the unit.  The Proxy follows the link flag and the communication
// state that the sub unit reports, and hands its own communication state to
// the kind's OnCommState:
//   - a lost link of the point's unit (flag 0): link flag 0 and, with
//     communication state 1, OnCommState (0);
//   - a restored link: link flag 1; when the communication state is not 1
//     and the reported state is 1, OnCommState (1);
//   - a reported state: kept; with communication state 0 or -1, the link up
//     and state 1, OnCommState (1); with communication state 1, any other
//     state is taken as it is.
// A kind's Proxy form derives from CPntXrUnitProxyForm<its Local form>.
#pragma once

#include <cstdint>

#include "foundation/framework/semaphore.h"
#include "points/io/common/proxy_link.h"

template <class Local>
class CPntXrUnitProxyForm : public Local {
public:
    void OnUnitLinkLost(int32_t unit, int32_t flag) override {
        CUtlSemaphore guard(this);
        if (m_Link.TakeLoss(*this, unit, flag) && this->GetCommState() == 1) {
            this->OnCommState(0);
        }
    }
    void OnUnitLinkRestored() override {
        CUtlSemaphore guard(this);
        m_Link.TakeRestore();
        if (this->GetCommState() != 1 && m_Link.GetRemoteState() == 1) {
            this->OnCommState(1);
        }
    }
    void OnRemoteState(int32_t state) override {
        CUtlSemaphore guard(this);
        m_Link.SetRemoteState(state);
        const int32_t comm = this->GetCommState();
        if ((comm == 0 || comm == -1) && m_Link.GetLinkFlag() == 1 && state == 1) {
            this->OnCommState(1);
        } else if (comm == 1 && state != 1) {
            this->OnCommState(state);
        }
    }
    int32_t GetLinkFlag() {
        CUtlSemaphore guard(this);
        return m_Link.GetLinkFlag();
    }
    int32_t GetRemoteState() {
        CUtlSemaphore guard(this);
        return m_Link.GetRemoteState();
    }

protected:
    CProxyLink m_Link;
};
