// The Local digital output ("Do") and its Proxy form ("Do-P"), the main
// unit's image of a sub unit's output, which hands its executions to the
// sub unit.
#include "foundation/framework/semaphore.h"
#include "points/core/point_clock.h"
#include "points/core/requests/task_requests.h"
#include "points/io/core_dio/core_do.h"
#include "points/kind/digital_change.h"
#include "points/kind/point_timer.h"

// ---- Local ----

CPntCoreDoLocal::CPntCoreDoLocal() = default;

// Registers the point with the manager after its daily data date is checked. If registration is
// refused the load fails, and the communication state is left unset.
bool CPntCoreDoLocal::AfterLoad(int32_t /*periodic*/) {
    SetRunState(RunState::kDataBeforeStart);
    CheckDailyDataTime(PointNow());
    if (!AddToManager()) {
        return false;
    }
    // The output state stays "not yet known" until a value arrives.
    SetCommState(CommState::kNormal);
    return true;
}

// An exempt output leaves before anything is notified, so it gets neither the start-up notice nor
// the change notice.
void CPntCoreDoLocal::PowerUp(int32_t flag) {
    CUtlSemaphore guard(this);
    if (IsExempt()) {
        return;
    }
    PowerUpNotify(flag);
    GetMaxRunTime();
    SetReportedOnOff(GetOnOff());
    NotifyChange();
}

// Only an on request meets the emergency stop and the operation lock, so the output can still be
// switched off while either holds. Permission and interlock apply to both directions.
void CPntCoreDoLocal::RequestOnOff(int32_t on_off, int32_t code) {
    CUtlSemaphore guard(this);
    if (!IsOperable(nullptr) || !CheckInterlock(m_Wat)) {
        return;
    }
    const bool on = on_off == 1;
    if (on && ((IsEmgStopActive() && !IsExempt()) || GetOperationLock() == 1)) {
        return;
    }
    PostOnOffRequest(on_off, code);
}

RunStart CPntCoreDoLocal::GetRunStart() {
    return RunStart::kAtOnce;
}

void CPntCoreDoLocal::OnEmgStop(int32_t active) {
    CUtlSemaphore guard(this);
    if (IsExempt() || IsDataCtrlOff()) {
        return;
    }
    HoldOffForStop(active);
}

// Repeats the checks of RequestOnOff, because a stop, a lock or an interlock can arrive while the
// request waits. A stale sequence is dropped: after requests 1 and 2, only an execution carrying 2
// gets through.
void CPntCoreDoLocal::ExecOnOff(int32_t on_off, int32_t sequence) {
    CUtlSemaphore guard(this);
    if (sequence != GetRequestSeq() || !IsOperable(nullptr) || !CheckInterlock(m_Wat)) {
        return;
    }
    const bool on = on_off == 1;
    if (on && ((IsEmgStopActive() && !IsExempt()) || GetOperationLock() == 1)) {
        return;
    }
    DriveOutput(on ? 1 : 0);
}

// The Proxy overrides this step alone, so the checks in ExecOnOff serve both forms.
void CPntCoreDoLocal::DriveOutput(int32_t on) {
    CUtlSemaphore guard(this);
    SetOutputState(on);
}

void CPntCoreDoLocal::RefreshState() {
    CUtlSemaphore guard(this);
    GetMaxRunTime();
    GetRunTime();
    GetRunCount();
    ReportOnOffChange(GetOnOff());
}

int32_t CPntCoreDoLocal::GetAlarmSetting(int32_t bit) {
    CUtlSemaphore guard(this);
    return GetOnOffAlarmSetting(bit);
}

void CPntCoreDoLocal::OnTimer(int32_t id) {
    CUtlSemaphore guard(this);
    if (IsPointTimer(m_nOverRunTimer, id)) {
        OnOverRunningTimer(id);
    } else {
        OnStopRetryTimer(id);
    }
}

// The result 1 means that the value was accepted, not that the off request passed its checks.
// RequestOnOff takes the guard again, so the point's lock must be re-entrant.
int32_t CPntCoreDoLocal::SetOperationLock(int32_t value) {
    CUtlSemaphore guard(this);
    if (value != 1) {
        return 0;
    }
    RequestOnOff(0, 0);
    return 1;
}

// The error code is cleared first, so even a repeated or out-of-range state clears it. The state
// starts at 2, so the first 0 or 1 counts as a change.
void CPntCoreDoLocal::SetOutputState(int32_t state) {
    CUtlSemaphore guard(this);
    if (m_nErrorCode != 0) {
        SetErrorCode(0);
    }
    if ((state != 0 && state != 1) || state == m_nOutputState) {
        return;
    }
    m_nOutputState = state;
    TakeDigitalChange(*this, m_Counter, state, true, m_Lim.over_running_setting, m_nOverRunTimer);
}

// ---- Proxy ----

bool CPntCoreDoProxy::AfterLoad(int32_t /*periodic*/) {
    CheckDailyDataTime(PointNow());
    return AddToManager();
}

// Calls the base directly to bypass the Local hold-off, so no off request is posted here and no
// retry timer starts.
void CPntCoreDoProxy::OnEmgStop(int32_t active) {
    // The sub unit holds its own output off.
    CMiraPoint::OnEmgStop(active);
}

void CPntCoreDoProxy::DriveOutput(int32_t on) {
    CUtlSemaphore guard(this);
    PostProxyOnOff(m_PCom.mira_no, m_PCom.mgmtpt_id, on);
}

void CPntCoreDoProxy::OnUnitLinkRestored() {
    CUtlSemaphore guard(this);
    m_Link.RestoreCoreLink(*this);
    NotifyChangesSinceLoss(*this);
    GetMaxRunTime();
    ReportOnOffChange(m_nOutputState);
    ResumeRunCommon();
}

// Folds every value other than 1 to off, so a reported 2 becomes 0 instead of being ignored by
// SetOutputState.
void CPntCoreDoProxy::OnRemoteOnOff(int32_t value) {
    CUtlSemaphore guard(this);
    SetOutputState(value == 1 ? 1 : 0);
}
