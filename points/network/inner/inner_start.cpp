// The start of an indoor-type unit after loading or after it comes back:
// the start with its restore operation, the refresh, the initial control,
// and the resend and refresh requests.
#include "foundation/framework/semaphore.h"
#include "points/network/inner/pnt_xr_inner.h"

namespace {

// Has to stay equal to the constant of the same name in inner_set_point.cpp: ShiftSetPoint
// requests the locked mode from that value on, and IsLocked must agree with it.
constexpr float kLockingShift = 99.0f;

}  // namespace

bool CPntXrInner::IsLocked() {
    CUtlSemaphore guard(this);
    // Lock value 2 alone does not lock the unit; the shift must also have reached the locking
    // value.
    return m_nOperationLock2 == 1 || m_nOperationLock == 1 ||
           (m_nOperationLock == 2 && m_fShift >= kLockingShift);
}

void CPntXrInner::Refresh() {
    CUtlSemaphore guard(this);
    if (IsInhibited() == 1) {
        return;
    }
    SendFrame50();
    if (IsCommNormal()) {
        SendRefreshFrame();
    }
    // The lock frame is sent even when communication is not normal, unlike the refresh frame
    // above.
    SendLockFrame(IsLocked() ? 1 : 0);
}

void CPntXrInner::StartWithRestore() {
    // This calls the overload that takes two callables, giving it Refresh and an empty second
    // step.
    StartWithRestore([this] { Refresh(); }, [] {});
}

void CPntXrInnerLocal::StartKindRun() {
    StartWithRestore();
}

void CPntXrInnerLocal::ApplyInitialControl() {
    CUtlSemaphore guard(this);
    if (m_nOperationLock != 0) {
        // The held value is passed on because the release depends on it: with 2 it also puts back
        // the set point from before the shift. Both locks are released before the default
        // permissions are applied.
        ReleaseOperationLock(m_nOperationLock);
    }
    if (m_nOperationLock2 != 0) {
        ReleaseOperationLock2(m_nOperationLock2);
    }
    XrInnerOperation_t operation;
    for (int32_t k = 0; k < 3; ++k) {
        operation.rkk_given[k] = 1;
        operation.rkk_value[k] = kRkkDefault[k];
    }
    Operate(operation, OwnSource(kSrcInitialControl));
}

void CPntXrInnerLocal::PowerUp(int32_t flag) {
    CUtlSemaphore guard(this);
    PowerUpNotify(flag);
    NoteStatusChange(GetStatusRecord());
    SetReportedOnOff(GetOnOff());
    NotifyChange();
}

void CPntXrInnerLocal::ResendOutput() {
    CUtlSemaphore guard(this);
    if (IsCommNormal()) {
        SendRefreshFrame();
    }
    // The timer-extension time is cleared whether or not the refresh frame could be sent.
    m_Auto.te_time = 0;
}

void CPntXrInnerLocal::RefreshState() {
    CUtlSemaphore guard(this);
    if (IsCommNormal()) {
        SendRefreshFrame();
    }
    ReportOnOffChange(GetOnOff());
    NoteStatusChange(GetStatusRecord());
}

void CPntXrInnerLocal::OnCycle(int32_t arg) {
    CUtlSemaphore guard(this);
    CPntCountingForm<CPntXrInner>::OnCycle(arg);
    RunTimerExtension();
}
