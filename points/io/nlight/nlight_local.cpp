// The Local lighting point ("NLight"): a circuit of the main unit's
// lighting task.  Its Proxy form (nlight_proxy.cpp) is built on it.
#include "foundation/framework/semaphore.h"
#include "points/core/point_clock.h"
#include "points/io/nlight/nlight.h"
#include "points/io/nlight/nlight_task.h"
#include "points/kind/on_off_watch.h"
#include "points/kind/over_running_watch.h"
#include "points/kind/point_timer.h"

bool CPntNLightLocal::AfterLoad(int32_t /*periodic*/) {
    CheckDailyDataTime(PointNow());
    // A refused point must not reach the lighting task, so registration comes before the add
    // request.
    if (!AddToManager()) {
        return false;
    }
    // Without the lighting task the point still loads (nothing is posted).
    AddToLightingTask();
    RequestRestoreByMode();
    return true;
}

// Mode 0 restores the saved state, mode 2 switches on and mode 3 switches off. Mode 1 starts with
// no request and waits for SetRestoreState to supply the state; mode 4 restores nothing.
void CPntNLightLocal::RequestRestoreByMode() {
    CUtlSemaphore guard(this);
    // Cleared first so that modes 2 and 3, which fill in only the switch part, leave the value
    // part at 0 and the dimming value alone.
    m_Restore = NLightState_t{};
    switch (m_Wat.restore_mode) {
        case 0:
            m_Restore = m_Saved;
            // StoreRestoreState writes -1 when no status had been received, so there is no known
            // state to restore.
            SetRestoreRequest(m_Saved.switch_present == -1 ? -1 : 1);
            break;
        case 1:
        case 4:
            SetRestoreRequest(0);
            break;
        case 2:
        case 3:
            m_Restore.switch_present = 1;
            m_Restore.on = m_Wat.restore_mode == 2 ? 1 : 0;
            SetRestoreRequest(1);
            break;
        default:
            break;
    }
}

void CPntNLightLocal::PowerUp(int32_t flag) {
    CUtlSemaphore guard(this);
    PowerUpNotify(flag);
    NotifyUpdate();
    GetMaxRunTime();
    SetReportedOnOff(GetOnOff());
    NotifyChange();
}

void CPntNLightLocal::RequestOnOff(int32_t on_off, int32_t code) {
    CUtlSemaphore guard(this);
    if (!IsOperable(nullptr) || m_nErrorCode != 0 || !CheckInterlock(m_Wat)) {
        return;
    }
    const bool on = on_off == 1;
    // An emergency stop or the operation lock bars only switching on; a request for off still goes
    // through.
    if (on && (IsEmgStopActive() || GetOperationLock() == 1)) {
        return;
    }
    // The watch is told before the request is posted. Anything but 1 counts as off, both here and
    // later in ExecOnOff.
    COnOffWatch::TakeRequest(*this, on ? 1 : 0);
    PostOnOffRequest(on_off, code);
}

void CPntNLightLocal::StartPoint() {
    CUtlSemaphore guard(this);
    SetRunState(RunState::kRunning);
    if (IsRestorePending()) {
        if (m_Restore.value_present == 1) {
            DriveValue(m_Restore.dimming_value);
        }
        if (m_Restore.switch_present == 1) {
            // The restore calls ExecOnOff directly, without the posted request, so it draws a new
            // sequence number for the check there to match.
            SwitchPastInterlock([this] { ExecOnOff(m_Restore.on != 0 ? 1 : 0, NextRequestSeq()); });
        }
    }
    // Cleared in every case, so a later call through SetCommFailure does not repeat the restore.
    SetRestoreRequest(0);
}

void CPntNLightLocal::StartKindRun() {
    StartPoint();
}

void CPntNLightLocal::StoreRestoreState() {
    CUtlSemaphore guard(this);
    // Before the first status the switch state is only its initial value. Saving it would make
    // mode 0 restore a state the circuit never reported.
    if (m_nStatusReceived == 0) {
        m_Saved.switch_present = -1;
        return;
    }
    // A dimmable circuit that is on at 40 is saved as {1, 1, 1, 40}, one that is not dimmable as
    // {1, 1, 0, 0}.
    m_Saved = NLightState_t{1, m_nSwitchState == 1 ? 1 : 0, IsDimmable() ? 1 : 0,
                            IsDimmable() ? m_nDimmingValue : 0};
}

void CPntNLightLocal::SetRestoreState(int32_t on) {
    CUtlSemaphore guard(this);
    // Mode 1 is the only one that takes its state from outside; the others were settled after the
    // load.
    if (m_Wat.restore_mode == 1) {
        m_Restore.switch_present = 1;
        m_Restore.on = on == 1 ? 1 : 0;
        SetRestoreRequest(1);
    }
}

void CPntNLightLocal::OnEmgStop(int32_t active) {
    CUtlSemaphore guard(this);
    if (!IsDataCtrlOff()) {
        HoldOffForStop(active);
    }
}

void CPntNLightLocal::ExecOnOff(int32_t on_off, int32_t sequence) {
    CUtlSemaphore guard(this);
    // The checks of RequestOnOff are made again because conditions can change before the operation
    // task calls back. The sequence test drops an execution that a newer request has overtaken.
    if (sequence != GetRequestSeq() || !IsOperable(nullptr) || m_nErrorCode != 0 ||
        !CheckInterlock(m_Wat)) {
        return;
    }
    const bool on = on_off == 1;
    if (on && (IsEmgStopActive() || GetOperationLock() == 1)) {
        return;
    }
    // The Proxy form overrides this step to ask the sub unit, while the checks before it and the
    // watch after it stay shared.
    SwitchCircuit(on ? 1 : 0);
    COnOffWatch::ArmAnswerBack(*this, on ? 1 : 0);
}

void CPntNLightLocal::SwitchCircuit(int32_t on) {
    CUtlSemaphore guard(this);
    SendSwitch(on);
}

void CPntNLightLocal::RefreshState() {
    CUtlSemaphore guard(this);
    GetMaxRunTime();
    GetRunTime();
    GetRunCount();
    ReportOnOffChange(GetOnOff());
    NotifyUpdate();
}

int32_t CPntNLightLocal::GetAlarmSetting(int32_t bit) {
    CUtlSemaphore guard(this);
    return GetOnOffAlarmSetting(bit);
}

void CPntNLightLocal::OnTimer(int32_t id) {
    CUtlSemaphore guard(this);
    // Each step claims only its own timer, and the first that recognises the id ends the search.
    if (OnStopRetryTimer(id)) {
        return;
    }
    if (COnOffWatch::TakeTimer(*this, id, [this] { return GetOnOff(); })) {
        return;
    }
    if (IsPointTimer(m_nOverRunTimer, id)) {
        OnOverRunningTimer(id);
    }
}

int32_t CPntNLightLocal::SetOperationLock(int32_t value) {
    CUtlSemaphore guard(this);
    if (value != 1) {
        return 0;
    }
    // The lock's own test bars only switching on, so this request for off passes it.
    RequestOnOff(0, 0);
    return 1;
}

void CPntNLightLocal::DriveValue(int32_t value) {
    CUtlSemaphore guard(this);
    if (IsOperable(nullptr) && m_nErrorCode == 0 && IsDimmable() && CNLightTask::Exists()) {
        // The lighting task takes no on/off 2: the request posts nothing.
        CNLightTask::ReqSwitch(Address(), 2, value);
    }
}

void CPntNLightLocal::TakeSwitchReport(int32_t state) {
    CUtlSemaphore guard(this);
    // A repeated report must not be counted as another change or start the watches again. The
    // first report, 0 or 1, differs from the initial 2 and so passes.
    if (state == m_nSwitchState) {
        return;
    }
    m_nSwitchState = state;
    m_Counter.CountChange(*this, state);
    // While communication is lost, the change is counted and watched but not reported.
    // SetCommFailure reports the switch state once communication is back.
    if (IsCommNormal()) {
        GetMaxRunTime();
        ReportOnOffChange(state);
    }
    WatchOverRunning(*this, m_Lim.over_running_setting, m_nOverRunTimer, state);
    COnOffWatch::TakeObserved(*this, state);
}

void CPntNLightLocal::OnTaskStatus(const NLightRequest_t& status) {
    CUtlSemaphore guard(this);
    if (status.switch_present == 1) {
        TakeSwitchReport(status.on == 1 ? 1 : 0);
    }
    // A value for a circuit that is not dimmable is ignored, and an unchanged one causes no
    // notification.
    if (status.value_present == 1 && IsDimmable() && status.dimming_value != m_nDimmingValue) {
        m_nDimmingValue = status.dimming_value;
        NotifyUpdate();
    }
    // Any status counts, even one with neither part present; from here on StoreRestoreState saves
    // a state.
    SetStatusReceived();
}

void CPntNLightLocal::SetCommFailure(int32_t flag) {
    CUtlSemaphore guard(this);
    const CommState state = flag == 0 ? CommState::kNormal : CommState::kLost;
    // A repeated flag ends here, so the catching up below runs once for each recovery.
    if (state == m_nCommState) {
        return;
    }
    SetCommState(state);
    // A loss only changes the communication state. The rest makes up for what was held back while
    // it lasted.
    if (state != CommState::kNormal) {
        return;
    }
    NotifyStatusBitChanges(m_nSavedStatus);
    GetMaxRunTime();
    ReportOnOffChange(m_nSwitchState);
    if (IsDimmable()) {
        NotifyUpdate();
    }
    // StartPoint also carries out a restore that is still pending, for instance when communication
    // was down at the start.
    ResumeRunWith([this] { StartPoint(); });
}
