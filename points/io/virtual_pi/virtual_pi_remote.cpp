// The Remote virtual pulse point ("VirtualPi-R"): the sub unit's side of a
// virtual pulse point that the main unit shows as a Proxy point.
#include "foundation/framework/semaphore.h"
#include "points/io/virtual_pi/virtual_pi.h"
#include "points/kind/point_timer.h"

bool CPntVirtualPiRemote::AfterLoad(int32_t /*periodic*/) {
    if (!AddToManager()) {
        return false;
    }
    LoadTotal();
    ArmPointTimer(m_nTimer);
    return true;
}

void CPntVirtualPiRemote::PowerUp(int32_t /*flag*/) {
    CUtlSemaphore guard(this);
    NotifyState();
    NotifyChange();
}

void CPntVirtualPiRemote::OnTimer(int32_t id) {
    CUtlSemaphore guard(this);
    if (IsPointTimer(m_nTimer, id)) {
        OnCommValue(CommState::kLost);
    }
}

int32_t CPntVirtualPiRemote::GetTimerId() {
    CUtlSemaphore guard(this);
    return m_nTimer;
}
