// The Proxy forms of the network adaptor points (digital, analog and pulse):
// on top of their Local form they follow the link to the sub unit that
// serves the point and the communication state that the sub unit reports,
// and hand both to the kind's OnCommState.
//   - a lost link of the point's unit (flag 0) clears the link flag and,
//     with communication state 1, takes the communication down;
//   - a restored link sets the flag and, when the communication is not 1
//     and the sub unit last reported 1, brings it up;
//   - a reported state is kept; while the communication is 0 or -1 a 1 is
//     applied only with the link up, while it is 1 anything else is applied.
#pragma once

#include <cstdint>

#include "foundation/framework/semaphore.h"
#include "points/io/common/proxy_link.h"

template <class Local>
class CPntXrProxyForm : public Local {
public:
    void OnUnitLinkLost(int32_t unit, int32_t flag) override {
        CUtlSemaphore guard(this);
        if (m_Link.TakeLoss(*this, unit, flag) && this->m_nCommState == 1) {
            this->OnCommState(0);
        }
    }
    void OnUnitLinkRestored() override {
        CUtlSemaphore guard(this);
        m_Link.TakeRestore();
        if (this->m_nCommState != 1 && m_Link.GetRemoteState() == 1) {
            this->OnCommState(1);
        }
    }
    void OnRemoteState(int32_t value) override {
        CUtlSemaphore guard(this);
        m_Link.SetRemoteState(value);
        const int32_t comm = this->m_nCommState;
        if ((comm == 0 || comm == -1) && value == 1 && m_Link.GetLinkFlag() == 1) {
            this->OnCommState(1);
        } else if (comm == 1 && value != 1) {
            this->OnCommState(value);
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
