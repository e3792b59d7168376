// The Local computed digital point ("PseudoDi") and its Proxy form
// ("PseudoDi-P"), the main unit's image of a sub unit's point, which takes
// the on/off the sub unit reports.
#include "foundation/framework/semaphore.h"
#include "points/core/point_clock.h"
#include "points/io/pseudo_di/pseudo_di.h"
#include "points/kind/digital_change.h"
#include "points/kind/point_timer.h"

// ---- Local ----

CPntPseudoDiLocal::CPntPseudoDiLocal() = default;

bool CPntPseudoDiLocal::AfterLoad(int32_t /*periodic*/) {
    SetRunState(RunState::kDataBeforeStart);
    CheckDailyDataTime(PointNow());
    // A point the manager refuses must not be announced to the computed-point task, so
    // registration follows the add.
    if (!AddToManager()) {
        return false;
    }
    RegisterWithComputedTask();
    // Moves the state from unknown to off, so a first evaluation that gives off is no change in
    // SetOnOff.
    m_nState = 0;
    SetRunning(0);
    ResetContRunTime();
    SetContRunCounting(0);
    GetMaxRunTime();
    ReportOnOffChange(0);
    return true;
}

void CPntPseudoDiLocal::PowerUp(int32_t flag) {
    CUtlSemaphore guard(this);
    PowerUpNotify(flag);
    GetMaxRunTime();
    SetReportedOnOff(GetOnOff());
    NotifyChange();
}

int32_t CPntPseudoDiLocal::GetOnOff() {
    CUtlSemaphore guard(this);
    // Loss of communication only hides the state as 2; m_nState keeps its value and shows again
    // once communication is normal.
    return IsCommNormal() ? m_nState : 2;
}

void CPntPseudoDiLocal::RefreshState() {
    CUtlSemaphore guard(this);
    GetMaxRunTime();
    GetRunTime();
    GetRunCount();
    ReportOnOffChange(GetOnOff());
}

int32_t CPntPseudoDiLocal::GetAlarmSetting(int32_t bit) {
    CUtlSemaphore guard(this);
    return GetInputAlarmSetting(bit);
}

void CPntPseudoDiLocal::OnTimer(int32_t id) {
    CUtlSemaphore guard(this);
    if (IsPointTimer(m_nOverRunTimer, id)) {
        OnOverRunningTimer(id);
    }
}

void CPntPseudoDiLocal::SetOnOff(int32_t value) {
    CUtlSemaphore guard(this);
    // Anything other than 1 counts as off, so an unknown 2 becomes 0.
    const int32_t state = value == 1 ? 1 : 0;
    if (state == m_nState) {
        return;
    }
    m_nState = state;
    TakeDigitalChange(*this, m_Counter, state, true, m_Lim.over_running_setting, m_nOverRunTimer);
}

void CPntPseudoDiLocal::OnCommValue(CommState state) {
    CUtlSemaphore guard(this);
    // Evaluations pass a communication state even when it has not changed; this return limits the
    // reporting and the run time resumption below to real changes.
    if (state == m_nCommState) {
        return;
    }
    SetCommState(state);
    if (state == CommState::kNormal) {
        GetMaxRunTime();
        ReportOnOffChange(m_nState);
        ResumeRunCommon();
    }
}

// ---- Proxy ----

bool CPntPseudoDiProxy::AfterLoad(int32_t /*periodic*/) {
    // Neither registers with the computed-point task nor sets a state, since the on/off arrives
    // through OnRemoteOnOff.
    CheckDailyDataTime(PointNow());
    return AddToManager();
}

void CPntPseudoDiProxy::OnRemoteOnOff(int32_t value) {
    CUtlSemaphore guard(this);
    // Uses the Local form's change handling, so a repeated value does nothing.
    SetOnOff(value);
}
