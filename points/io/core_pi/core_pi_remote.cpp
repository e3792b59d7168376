// The Remote pulse input ("Pi-R"): the sub unit's side of a pulse port
// that the main unit shows as a Proxy input.  It keeps the port's total in
// its value slot and only the count of its settings.
#include "foundation/framework/semaphore.h"
#include "points/io/core_pi/core_pi.h"
#include "points/kind/point_timer.h"

bool CPntCorePiRemote::AfterLoad(int32_t periodic) {
    if (!AddToManager()) {
        return false;
    }
    // After a power-down save the record's count wins; after a periodic
    // save the battery-backed total does.
    if (periodic == 0) {
        StoreTotal(m_Pulse.TotalOfCount(m_Pulse.GetCount()));
    }
    RestoreCount();
    SetCommState(CommState::kNormal);
    ArmPointTimer(m_nRestoreTimer);
    return true;
}

void CPntCorePiRemote::PowerUp(int32_t /*flag*/) {
    CUtlSemaphore guard(this);
    NotifyChange();
}

void CPntCorePiRemote::CloseDailyData(int32_t /*time*/, int32_t /*flag*/) {
    CUtlSemaphore guard(this);
}

void CPntCorePiRemote::OnTimer(int32_t id) {
    CUtlSemaphore guard(this);
    if (IsRestoreTimer(id)) {
        RestoreCount();
    }
}

void CPntCorePiRemote::PresetCount(int32_t count) {
    CUtlSemaphore guard(this);
    StoreTotal(m_Pulse.TotalOfCount(count));
    SetCount(count);
}
