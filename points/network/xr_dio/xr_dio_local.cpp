// The Local contact output ("XrDio") and its Proxy form ("XrDio-P").
#include "foundation/framework/semaphore.h"
#include "points/core/point_clock.h"
#include "points/core/requests/op_requests.h"
#include "points/core/requests/proxy_messages.h"
#include "points/kind/comm_change.h"
#include "points/kind/digital_change.h"
#include "points/kind/on_off_watch.h"
#include "points/kind/point_timer.h"
#include "points/network/xr_dio/xr_digital_poll.h"
#include "points/network/xr_dio/xr_dio.h"
#include "points/network/xr_link/xr_local_defaults.h"

CPntXrDioLocal::CPntXrDioLocal() {
    m_nAnswerBackTimer = -1;
    m_nOverRunTimer = -1;
    // No command has gone out yet: 2 is neither the 0 nor the 1 that TakeCommand stores.
    m_nCommandedOnOff = 2;
    m_nIllegalWatch = 0;
    SetXrLocalDefaults(m_PCom);
}

bool CPntXrDioLocal::AfterLoad(int32_t /*periodic*/) {
    CheckDailyDataTime(PointNow());
    if (!AddToManager()) {
        return false;
    }
    // The restore after a restart follows the restore mode.
    switch (m_Wat.restore_mode) {
        case 0:
            // Mode 0 goes back to the stored state: a stored 1 gives target 1 and request 1, a
            // stored 0 gives target 0 and request 1, and a stored -1 gives target 0 but request
            // -1.
            m_nRestoreTarget = m_Values.restore_value == 1 ? 1 : 0;
            SetRestoreRequest(m_Values.restore_value != -1 ? 1 : -1);
            break;
        case 1:
        case 4:
            // Modes 1 and 4 start without a target. In mode 1 SetRestoreState can still supply
            // one; in mode 4 it changes nothing.
            m_nRestoreTarget = -1;
            SetRestoreRequest(0);
            break;
        case 2:
            m_nRestoreTarget = 1;
            SetRestoreRequest(1);
            break;
        case 3:
            m_nRestoreTarget = 0;
            SetRestoreRequest(1);
            break;
        default:
            break;
    }
    return true;
}

void CPntXrDioLocal::PowerUp(int32_t flag) {
    CUtlSemaphore guard(this);
    PowerUpNotify(flag);
    SetReportedOnOff(GetOnOff());
}

OpSource_t CPntXrDioLocal::CommandSource(int32_t on_off) {
    CUtlSemaphore guard(this);
    if (on_off == 0 && IsEmgStopActive()) {
        return OpSource_t{6, 0, 1};
    }
    return kPointRequestSource;
}

// First stage of a command: nothing is sent here. ExecOnOff repeats the checks later, because a
// stop or a lock may begin between the two stages.
void CPntXrDioLocal::RequestOnOff(int32_t on_off, int32_t code) {
    CUtlSemaphore guard(this);
    const OpSource_t source = CommandSource(on_off);
    if (!IsOperable(&source) || !CheckInterlock(m_Wat)) {
        return;
    }
    if (on_off == 1 && (IsEmgStopActive() || m_nOperationLock != 0)) {
        return;
    }
    // Lock outputs are switched by the lock timer, which calls ExecOnOff directly, so requests
    // from the repeat timer or an operator end here.
    if (IsLockOutput()) {
        return;
    }
    // Set only after the checks, so a refused request does not change what the repeat timer sends.
    m_nLastRequest = on_off;
    COnOffWatch::TakeRequest(*this, on_off == 0 ? 0 : 1);
    // The new sequence number replaces the previous one, so MayExec drops an earlier request that
    // is still waiting.
    ReqPointOnOff(m_PCom.mgmtpt_id, kPointRequestSource, on_off, code, NextRequestSeq());
}

void CPntXrDioLocal::RequestOffKeepingLast() {
    CUtlSemaphore guard(this);
    // RequestOnOff would leave 0 as the last request. With a last request of 1, off is requested
    // and 1 is put back, so the repeat timer goes on asking for on.
    const int32_t last = m_nLastRequest;
    RequestOnOff(0, 0);
    m_nLastRequest = last;
}

int32_t CPntXrDioLocal::GetOnOff() {
    CUtlSemaphore guard(this);
    return IsCommNormal() ? m_nOutputState : 2;
}

void CPntXrDioLocal::StartKindRun() {
    RunRestore();
}

void CPntXrDioLocal::StoreRestoreState() {
    CUtlSemaphore guard(this);
    // Without a valid poll the output state proves nothing about the contact, so -1 is stored
    // instead of off.
    if (IsPollValid() != 0) {
        m_Values.restore_value = m_nOutputState == 1 ? 1 : 0;
    } else {
        m_Values.restore_value = -1;
    }
}

void CPntXrDioLocal::SetRestoreState(int32_t on) {
    CUtlSemaphore guard(this);
    if (m_Wat.restore_mode == 1) {
        m_nRestoreTarget = on == 1 ? 1 : 0;
        SetRestoreRequest(1);
    }
}

void CPntXrDioLocal::OnEmgStop(int32_t active) {
    CUtlSemaphore guard(this);
    // RequestOnOff refuses lock outputs, so retrying off for one would have no effect.
    if (!IsLockOutput()) {
        HoldOffForStop(active);
    }
}

// Last check before sending. A caller that passes NextRequestSeq() meets the sequence test at
// once; a posted request meets it only if no newer one was made.
bool CPntXrDioLocal::MayExec(int32_t on_off, int32_t sequence, const OpSource_t* source) {
    CUtlSemaphore guard(this);
    if (sequence != GetRequestSeq() || !IsOperable(source) || !CheckInterlock(m_Wat)) {
        return false;
    }
    if (on_off == 1 && IsEmgStopActive()) {
        return false;
    }
    const bool locked = m_nOperationLock != 0 || m_nOperationLock2 != 0;
    if (!IsLockOutput()) {
        // The second lock does not count for an ordinary output. Off passes even under the first
        // lock, which lets the request from RequestOffKeepingLast through.
        return !(on_off == 1 && m_nOperationLock != 0);
    }
    // A lock output is on only while no lock is set and off only while one is.
    return on_off == 1 ? !locked : locked;
}

void CPntXrDioLocal::TakeCommand(int32_t on_off) {
    CUtlSemaphore guard(this);
    m_nCommandedOnOff = on_off == 1 ? 1 : 0;
    COnOffWatch::ArmAnswerBack(*this, on_off);
}

void CPntXrDioLocal::ExecOnOff(int32_t on_off, int32_t sequence) {
    CUtlSemaphore guard(this);
    const OpSource_t source = CommandSource(on_off);
    if (!MayExec(on_off, sequence, &source)) {
        return;
    }
    // A nonzero result ends the command here, so the commanded value stays as it was and no
    // answer-back timer is armed for it.
    if (SendOnOffFrame(on_off) != 0) {
        return;
    }
    TakeCommand(on_off);
}

void CPntXrDioLocal::RefreshState() {
    CUtlSemaphore guard(this);
    ReportOnOffChange(GetOnOff());
}

int32_t CPntXrDioLocal::GetAlarmSetting(int32_t bit) {
    CUtlSemaphore guard(this);
    return GetOnOffAlarmSetting(bit);
}

void CPntXrDioLocal::OnTimer(int32_t id) {
    CUtlSemaphore guard(this);
    if (IsPointTimer(m_nStopRetryTimer, id)) {
        // Off again while the stop holds; the timer stays armed.
        RequestOnOff(0, 0);
    } else if (COnOffWatch::TakeTimer(*this, id, [this] { return m_nOutputState; })) {
        return;
    } else if (IsPointTimer(m_nOverRunTimer, id)) {
        OnOverRunningTimer(id);
    } else if (IsPointTimer(m_nRepeatTimer, id)) {
        // The repeat passes the same checks as a new request, so it sends nothing on while a stop
        // or the first lock holds.
        RequestOnOff(m_nLastRequest, 0);
    } else if (IsPointTimer(m_nLockTimer, id)) {
        // A drive skipped here for lost communication is made up by OnCommState, which arms this
        // timer again.
        if (IsDataCtrlOff() || !IsCommNormal()) {
            return;
        }
        // Either lock switches the output off: locks 0 and 1 give 0, and only 0 and 0 give 1. This
        // matches the rule in MayExec, which would refuse the opposite value.
        const int32_t on = m_nOperationLock == 0 && m_nOperationLock2 == 0 ? 1 : 0;
        ExecOnOff(on, NextRequestSeq());
    }
}

int32_t CPntXrDioLocal::SetOperationLock(int32_t value) {
    CUtlSemaphore guard(this);
    if (value != 1) {
        return 0;
    }
    if (IsLockOutput()) {
        // The lock values are read when the timer fires, not now, so the command follows the locks
        // as they stand then.
        ArmPointTimer(m_nLockTimer);
    } else {
        RequestOffKeepingLast();
    }
    return 1;
}

void CPntXrDioLocal::ReleaseOperationLock(int32_t value) {
    CUtlSemaphore guard(this);
    // The release requests nothing for an ordinary output; it stays off until something asks for
    // on.
    if (value == 1 && IsLockOutput()) {
        ArmPointTimer(m_nLockTimer);
    }
}

int32_t CPntXrDioLocal::SetOperationLock2(int32_t value) {
    CUtlSemaphore guard(this);
    if (value != 1 || !IsLockOutput()) {
        return 0;
    }
    ArmPointTimer(m_nLockTimer);
    return 1;
}

void CPntXrDioLocal::ReleaseOperationLock2(int32_t value) {
    CUtlSemaphore guard(this);
    if (value == 1 && IsLockOutput()) {
        ArmPointTimer(m_nLockTimer);
    }
}

void CPntXrDioLocal::OnCommState(CommState state) {
    CUtlSemaphore guard(this);
    if (!TakeCommReturn(*this, state, CommRepeat::kReportedAgain)) {
        return;
    }
    ReportOnOffChange(m_nOutputState);
    ResumeRunWith([this] { RunRestore(); });
    // The locks may have changed while no command could go out, so the output is brought into line
    // with them again.
    if (IsLockOutput()) {
        ArmPointTimer(m_nLockTimer);
    } else if (m_nOperationLock != 0) {
        RequestOffKeepingLast();
    }
}

void CPntXrDioLocal::SetPollStatus(XrPollBlock block) {
    CUtlSemaphore guard(this);
    // The stored state is in the point's own sense: for sub-type 5 a reported 1 arrives as 0. A
    // stop error arrives as 0 without inversion.
    TakeXrDigitalPoll(*this, block, IsInverted(), [this](int32_t state) { SetOutputState(state); });
    CPntXrAbst::SetPollStatus(block);
}

void CPntXrDioLocal::SetOutputState(int32_t state) {
    CUtlSemaphore guard(this);
    // Polls repeat the same contact, so without this test each block would be handled as a new
    // change.
    if (state == m_nOutputState) {
        return;
    }
    m_nOutputState = state;
    TakeDigitalChange(*this, m_Counter, state, IsCommNormal(), m_Lim.over_running_setting,
                      m_nOverRunTimer);
    COnOffWatch::TakeObserved(*this, state);
}

void CPntXrDioLocal::RunRestore() {
    CUtlSemaphore guard(this);
    SetRunState(RunState::kRunning);
    if (IsRestorePending() && !IsLockOutput() && m_nRestoreTarget != -1) {
        // ExecOnOff is called directly, so the restore leaves the last request unchanged.
        SwitchPastInterlock([this] { ExecOnOff(m_nRestoreTarget, NextRequestSeq()); });
    }
    // Cleared whether or not a command went out, so a later return of communication does not drive
    // the old target again.
    SetRestoreRequest(0);
}

void CPntXrDio::SetRepeat(int32_t mode, int32_t seconds) {
    CUtlSemaphore guard(this);
    if (!IsOperable(nullptr)) {
        return;
    }
    // In mode 1 a new interval counts as a change: 180 to 300 arms the timer again. In other modes
    // the seconds are ignored and the stored interval is kept.
    if (mode == m_Values.repeat_mode && !(mode == 1 && seconds != m_Values.repeat_interval)) {
        return;
    }
    m_Values.repeat_mode = mode;
    if (mode == 1) {
        m_Values.repeat_interval = seconds;
        ArmPointTimer(m_nRepeatTimer);
    } else {
        StopPointTimer(m_nRepeatTimer);
    }
}

int32_t CPntXrDioLocal::GetOutputState() {
    CUtlSemaphore guard(this);
    // Unlike GetOnOff, this gives the last observed state even while communication is lost.
    return m_nOutputState;
}

int32_t CPntXrDioLocal::GetLastRequest() {
    CUtlSemaphore guard(this);
    return m_nLastRequest;
}

int32_t CPntXrDioLocal::GetCommandedOnOff() {
    CUtlSemaphore guard(this);
    return m_nCommandedOnOff;
}

int32_t CPntXrDioLocal::GetAnswerBackTimerId() {
    CUtlSemaphore guard(this);
    return m_nAnswerBackTimer;
}

int32_t CPntXrDioLocal::GetLockTimerId() {
    CUtlSemaphore guard(this);
    return m_nLockTimer;
}

int32_t CPntXrDioLocal::GetRepeatTimerId() {
    CUtlSemaphore guard(this);
    return m_nRepeatTimer;
}

int32_t CPntXrDioLocal::GetOverRunTimerId() {
    CUtlSemaphore guard(this);
    return m_nOverRunTimer;
}

// ---- Proxy ----

void CPntXrDioProxy::ExecOnOff(int32_t on_off, int32_t sequence) {
    CUtlSemaphore guard(this);
    if (!MayExec(on_off, sequence, nullptr)) {
        return;
    }
    // No send result is checked here, so the command is recorded once the message is posted.
    PostProxyOnOff(m_PCom.mira_no, m_PCom.mgmtpt_id, on_off);
    TakeCommand(on_off);
}
