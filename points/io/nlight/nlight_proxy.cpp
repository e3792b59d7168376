// The Proxy lighting point ("NLight-P"): the main unit's image of a sub
// unit's circuit.  It hands its executions to the sub unit and follows the
// link to it; it needs no lighting task of its own.
#include "foundation/framework/semaphore.h"
#include "points/core/point_clock.h"
#include "points/core/requests/task_requests.h"
#include "points/io/nlight/nlight.h"
#include "points/kind/linked_proxy_form.h"

namespace {

// The link rules speak of communication states; the point of failure
// flags.
auto CommOf(CPntNLightProxy& point) {
    return [&point](CommState state) { point.SetCommFailure(state == CommState::kNormal ? 0 : 1); };
}

}  // namespace

bool CPntNLightProxy::AfterLoad(int32_t /*periodic*/) {
    CheckDailyDataTime(PointNow());
    if (!AddToManager()) {
        return false;
    }
    RequestRestoreByMode();
    return true;
}

void CPntNLightProxy::OnEmgStop(int32_t active) {
    CUtlSemaphore guard(this);
    if (!IsDataCtrlOff()) {
        m_nCommandedOnOff = active == 1 ? 0 : 2;
    }
}

void CPntNLightProxy::OnUnitLinkLost(int32_t unit, int32_t flag) {
    LoseLinkThrough(m_Link, *this, unit, flag, CommOf(*this));
}

void CPntNLightProxy::OnUnitLinkRestored() {
    RestoreLinkThrough(m_Link, *this, CommOf(*this));
}

void CPntNLightProxy::OnRemoteState(int32_t state) {
    TakeRemoteStateThrough(m_Link, *this, CommStateFromNumber(state), CommOf(*this));
}

void CPntNLightProxy::DriveValue(int32_t value) {
    CUtlSemaphore guard(this);
    if (IsOperable(nullptr) && IsDimmable()) {
        PostProxyPointValue(m_PCom.mira_no, kProxyMsgNLightValue, m_PCom.mgmtpt_id, value);
    }
}

void CPntNLightProxy::SwitchCircuit(int32_t on) {
    CUtlSemaphore guard(this);
    PostProxyOnOff(m_PCom.mira_no, m_PCom.mgmtpt_id, on);
    m_nCommandedOnOff = on;
}

int32_t CPntNLightProxy::GetLinkFlag() {
    CUtlSemaphore guard(this);
    return m_Link.GetLinkFlag();
}
