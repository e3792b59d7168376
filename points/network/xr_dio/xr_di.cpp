// The network contact input's kind and its Local and Proxy forms.
#include "points/network/xr_dio/xr_di.h"

#include "foundation/framework/semaphore.h"
#include "points/core/pnt_manager.h"
#include "points/core/point_clock.h"
#include "points/kind/comm_change.h"
#include "points/kind/digital_change.h"
#include "points/kind/point_timer.h"
#include "points/network/xr_dio/xr_digital_poll.h"
#include "points/network/xr_link/xr_local_defaults.h"

CPntXrDi::CPntXrDi() {
    m_Lim = Lim_t{0, 0};
}

void CPntXrDi::RegisterPortIndex() {
    CUtlSemaphore guard(this);
    CPntManager::getObj()->IndexXrPoint(this);
}

int32_t CPntXrDi::GetType() {
    CUtlSemaphore guard(this);
    return kTypeXrDi;
}

// The argument is ignored: whatever is asked for, bit 0 is written as 0.
void CPntXrDi::SetCtrlFlagBit0(int32_t /*on*/) {
    CUtlSemaphore guard(this);
    SetCtrlFlagBit(0, 0);
}

Rep_t CPntXrDi::GetRep() {
    CUtlSemaphore guard(this);
    return m_Counter.GetRep();
}

// The repeat data belongs to m_Counter, so its address is taken through GetRep and the record
// steps reach the counter's own copy. The trend ring is passed as the address of its pointer.
RecordParts CPntXrDi::Parts() {
    RecordParts parts;
    parts.pcom = &m_PCom;
    parts.rep = &m_Counter.GetRep();
    parts.lim = &m_Lim;
    parts.index = &m_nDailyIndex;
    parts.daily = &m_DailyData;
    parts.ring = &m_pTrendRing;
    return parts;
}

// Returns null for an unknown identifier, for a point of another type code, and for one that has
// the code but is not a CPntXrDi.
CPntXrDi* FindXrDiById(int32_t id) {
    CMiraPoint* point = CPntManager::getObj()->FindPointById(id);
    if (point == nullptr || point->GetType() != kTypeXrDi) {
        return nullptr;
    }
    return dynamic_cast<CPntXrDi*>(point);
}

// ---- Local and Proxy ----

CPntXrDiLocal::CPntXrDiLocal() {
    m_nOverRunTimer = -1;
    SetXrLocalDefaults(m_PCom);
}

// The daily data is checked against the present time before the point is registered, and the load
// fails only if registration does.
bool CPntXrDiLocal::AfterLoad(int32_t /*periodic*/) {
    CheckDailyDataTime(PointNow());
    return AddToManager();
}

void CPntXrDiLocal::PowerUp(int32_t flag) {
    CUtlSemaphore guard(this);
    PowerUpNotify(flag);
    SetReportedOnOff(GetOnOff());
}

// Gives 2 while the communication is not normal. The input value itself is kept, so OnCommState
// can report it once the communication returns.
int32_t CPntXrDiLocal::GetOnOff() {
    CUtlSemaphore guard(this);
    return IsCommNormal() ? m_nInputValue : 2;
}

void CPntXrDiLocal::RefreshState() {
    CUtlSemaphore guard(this);
    ReportOnOffChange(GetOnOff());
}

int32_t CPntXrDiLocal::GetAlarmSetting(int32_t bit) {
    CUtlSemaphore guard(this);
    return GetInputAlarmSetting(bit);
}

void CPntXrDiLocal::OnTimer(int32_t id) {
    CUtlSemaphore guard(this);
    // A timer event with another identifier, such as one that has since been replaced, is ignored.
    if (IsPointTimer(m_nOverRunTimer, id)) {
        OnOverRunningTimer(id);
    }
}

void CPntXrDiLocal::OnCommState(CommState state) {
    CUtlSemaphore guard(this);
    if (!TakeCommReturn(*this, state, CommRepeat::kReportedAgain)) {
        return;
    }
    // Reached only when TakeCommReturn accepts the return, so the stored input can be reported
    // directly. The report goes out before the run resumes.
    ReportOnOffChange(m_nInputValue);
    ResumeRunCommon();
}

// The decoded value goes through SetInputValue, so a poll and a direct call share the same change
// handling. The base class gets the block afterwards, when the input is already up to date.
void CPntXrDiLocal::SetPollStatus(XrPollBlock block) {
    CUtlSemaphore guard(this);
    TakeXrDigitalPoll(*this, block, false, [this](int32_t value) { SetInputValue(value); });
    CPntXrAbst::SetPollStatus(block);
}

void CPntXrDiLocal::SetInputValue(int32_t value) {
    CUtlSemaphore guard(this);
    // Polls repeat the same value, and leaving here keeps them from being counted as changes. A
    // real change is stored before TakeDigitalChange runs, so anything that reads the input from
    // there sees the new value.
    if (value == m_nInputValue) {
        return;
    }
    m_nInputValue = value;
    TakeDigitalChange(*this, m_Counter, value, IsCommNormal(), m_Lim.over_running_setting,
                      m_nOverRunTimer);
}

int32_t CPntXrDiLocal::GetInputValue() {
    CUtlSemaphore guard(this);
    return m_nInputValue;
}

int32_t CPntXrDiLocal::GetOverRunTimerId() {
    CUtlSemaphore guard(this);
    return m_nOverRunTimer;
}
