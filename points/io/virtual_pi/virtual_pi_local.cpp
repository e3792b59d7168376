// The Local virtual pulse point ("VirtualPi") and its Proxy form
// ("VirtualPi-P"), the main unit's image of a sub unit's point, which takes
// the count the sub unit reports.
#include "foundation/framework/semaphore.h"
#include "points/core/pnt_manager.h"
#include "points/core/point_clock.h"
#include "points/io/virtual_pi/virtual_pi.h"
#include "points/kind/outdoor_current.h"
#include "points/kind/point_timer.h"

// ---- Local ----

bool CPntVirtualPiLocal::AfterLoad(int32_t /*periodic*/) {
    m_Pulse.CheckEntryTime(PointNow());
    // Registration comes first: a refused point returns here before it reads a block or arms the
    // sample timer.
    if (!AddToManager()) {
        return false;
    }
    // The stored total gives the count, replacing the one read from the record.
    LoadTotal();
    ArmPointTimer(m_nSampleTimer);
    return true;
}

void CPntVirtualPiLocal::PowerUp(int32_t flag) {
    CUtlSemaphore guard(this);
    PowerUpNotify(flag);
    NotifyChange();
}

void CPntVirtualPiLocal::AddTrendSample(int32_t time) {
    CUtlSemaphore guard(this);
    if (m_pTrendRing != nullptr) {
        StoreTrendEntry(time, m_Pulse.GetCount());
    }
}

void CPntVirtualPiLocal::CloseDailyData(int32_t time, int32_t flag) {
    CUtlSemaphore guard(this);
    m_Pulse.CloseEntry(time);
    // Flag 1 closes the pulse entry without adding a trend entry.
    if (flag != 1 && m_pTrendRing != nullptr) {
        StoreTrendEntry(time, m_Pulse.GetCount());
    }
}

void CPntVirtualPiLocal::OnTimer(int32_t id) {
    CUtlSemaphore guard(this);
    if (!IsPointTimer(m_nSampleTimer, id)) {
        return;
    }
    // Cleared before any test, so each early or failed path leaves the old current unusable for
    // Accumulate.
    m_nCurrentValid = 0;
    if (m_pOutdoorUnit == nullptr) {
        OnCommValue(CommState::kLost);
        return;
    }
    const CommState unit_state = m_pOutdoorUnit->GetCommState();
    float current = 0.0f;
    if (unit_state == CommState::kNormal && !m_pOutdoorUnit->IsDataCtrlOff() &&
        ReadOutdoorCurrent(*m_pOutdoorUnit, current)) {
        m_fCurrent = current;
        m_nCurrentValid = 1;
    }
    // The point follows the unit's state even when no current was read, so it can be kNormal with
    // m_nCurrentValid at 0.
    OnCommValue(unit_state);
}

// Also called by OnTimer, which already holds this point's semaphore, so the guard has to nest.
void CPntVirtualPiLocal::OnCommValue(CommState state) {
    CUtlSemaphore guard(this);
    // A point that never communicated waits for a first kNormal.
    if (state == m_nCommState ||
        (m_nCommState == CommState::kNeverReported && state != CommState::kNormal)) {
        return;
    }
    SetCommState(state);
    if (state == CommState::kNormal) {
        ResumeRunCommon();
    }
}

void CPntVirtualPiLocal::LinkOutdoorUnit() {
    CUtlSemaphore guard(this);
    m_pOutdoorUnit = CPntManager::getObj()->FindXrOuterByVistraAddress(
        m_PCom.mira_no, m_PCom.port_no, m_Values.vistra_address);
}

// Adds one minute of energy per call, so it must run once a minute. At 200 V and 10 A with no idle
// power a call adds about 0.0531 kWh, and the count in tenths goes 1, 1, 2 over three calls.
void CPntVirtualPiLocal::Accumulate() {
    CUtlSemaphore guard(this);
    if (!IsCommNormal() || IsDataCtrlOff() || m_nCurrentValid != 1) {
        return;
    }
    m_dTotal += PowerPerMinute(m_fCurrent);
    const int32_t count = VirtualPiCountOfTotal(m_dTotal);
    // Compared before SetCount replaces the old count. The blocks are written only when the count
    // moves; energy added since then is held in m_dTotal alone and is not there after a restart.
    if (count != m_Pulse.GetCount()) {
        VirtualPiStoreTotal(m_Blocks, VirtualPiSlotOffset(m_PCom.port_no, m_PCom.concent_addr),
                            m_dTotal);
    }
    SetCount(count);
}

CMiraPoint* CPntVirtualPiLocal::GetOutdoorUnit() {
    CUtlSemaphore guard(this);
    return m_pOutdoorUnit;
}

int32_t CPntVirtualPiLocal::GetSampleTimerId() {
    CUtlSemaphore guard(this);
    return m_nSampleTimer;
}

int32_t CPntVirtualPiLocal::GetCurrentValid() {
    CUtlSemaphore guard(this);
    return m_nCurrentValid;
}

float CPntVirtualPiLocal::GetLastCurrent() {
    CUtlSemaphore guard(this);
    return m_fCurrent;
}

// ---- Proxy ----

bool CPntVirtualPiProxy::AfterLoad(int32_t /*periodic*/) {
    m_Pulse.CheckEntryTime(PointNow());
    if (!AddToManager()) {
        return false;
    }
    // The sub unit keeps the total; the count follows its reports.
    SetCount(0);
    return true;
}

void CPntVirtualPiProxy::OnRemoteCount(const PiCountRecord_t& record) {
    CUtlSemaphore guard(this);
    // Records of another kind leave the count as it is.
    if (record.kind == 1) {
        SetCount(record.count);
    }
}
