// The Remote computed digital point ("PseudoDi-R"): the sub unit's side of
// a computed digital point that the main unit shows as a Proxy point.  It
// evaluates its source and keeps no run time.
#include "foundation/framework/semaphore.h"
#include "points/io/pseudo_di/pseudo_di.h"

CPntPseudoDiRemote::CPntPseudoDiRemote() {
    m_nState = 0;
}

bool CPntPseudoDiRemote::AfterLoad(int32_t /*periodic*/) {
    if (!AddToManager()) {
        return false;
    }
    RegisterWithComputedTask();
    SetReportedOnOff(m_nState == 1 ? 1 : 0);
    return true;
}

int32_t CPntPseudoDiRemote::GetOnOff() {
    CUtlSemaphore guard(this);
    if (!IsCommNormal()) {
        return 2;
    }
    return m_nState == 1 ? 1 : 0;
}

void CPntPseudoDiRemote::OnCommValue(CommState state) {
    CUtlSemaphore guard(this);
    SetCommState(state);
    NotifyState();
}
