// What the Proxy forms of the controller's own kinds share, on top of their
// Local form: the start after the data (RunStart::kAfterData) and the loss
// of the link to the sub unit that serves the point.  Each Proxy form adds
// its own OnUnitLinkRestored with the link's restore steps.
#pragma once

#include <cstdint>

#include "foundation/framework/semaphore.h"
#include "points/core/mira_point.h"
#include "points/kind/proxy_link.h"

template <class Local>
class CPntCoreProxyForm : public Local {
public:
    // The start waits for the data, whatever the Local form's start.
    RunStart GetRunStart() override { return RunStart::kAfterData; }
    void OnUnitLinkLost(int32_t unit, int32_t flag) override {
        CUtlSemaphore guard(this);
        m_Link.LoseCoreLink(*this, unit, flag);
    }
    int32_t GetLinkFlag() {
        CUtlSemaphore guard(this);
        return m_Link.GetLinkFlag();
    }

protected:
    CProxyLink m_Link;
};
