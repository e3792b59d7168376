// The other commands of an indoor-type unit: the lock frame, the frame
// 0x50, the inner-mode request, the emergency stop, the timers, the alarm
// settings and the restore operation.
#include "foundation/framework/semaphore.h"
#include "points/core/requests/op_requests.h"
#include "points/core/requests/proxy_messages.h"
#include "points/kind/on_off_watch.h"
#include "points/network/codec/xr_poll_codec.h"
#include "points/network/inner/pnt_xr_inner.h"
#include "points/network/port/xr_frame.h"
#include "points/network/unit_common/unit_frames.h"
#include "points/network/unit_common/unit_restore.h"

namespace {

constexpr int32_t kProxyMsgLock = 12006;
constexpr int32_t kProxyMsgFrame50 = 12010;
constexpr int32_t kLockByte = 18;
constexpr uint8_t kLockGiven = 2;

// The byte is 3 for on and 2 for any other value, so an off is still marked as given and differs
// from an untouched zero byte.
void FillLock(std::span<uint8_t, 27> frame, int32_t on) {
    frame[kLockByte] = static_cast<uint8_t>(kLockGiven + (on == 1 ? 1 : 0));
}

}  // namespace

// ---- Lock frame, frame 0x50 and inner mode ----

void CPntXrInnerLocal::SendLockFrame(int32_t on) {
    CUtlSemaphore guard(this);
    if (IsOperable(nullptr)) {
        SendUnitFrame(FillLock, on);
    }
}

void CPntXrInnerProxy::SendLockFrame(int32_t on) {
    CUtlSemaphore guard(this);
    if (IsOperable(nullptr)) {
        // The proxy has the same operability condition as the local unit but posts a message in
        // place of sending a frame.
        PostProxyPointValue(m_PCom.mira_no, kProxyMsgLock, m_PCom.mgmtpt_id, on);
    }
}

void CPntXrInnerLocal::SendFrame50() {
    CUtlSemaphore guard(this);
    uint8_t frame[kXrFrame50Size] = {};
    // Nothing is sent unless the builder reports 1, so a half-filled buffer does not reach the
    // port.
    if (BuildXrFrame50(frame, *this) == 1) {
        SendXrPointFrame(*this, frame);
    }
}

void CPntXrInnerProxy::SendFrame50() {
    CUtlSemaphore guard(this);
    PostProxyPointValue(m_PCom.mira_no, kProxyMsgFrame50, m_PCom.mgmtpt_id, 0);
}

void CPntXrInnerLocal::RequestInnerMode(int32_t value) {
    CUtlSemaphore guard(this);
    if (IsOperable(nullptr)) {
        // Only queues the request for the operation task; the mode is not changed here.
        ReqXrInnerMode(GetOperationTask(), m_PCom.mgmtpt_id, value);
    }
}

// ---- Emergency stop ----

void CPntXrInnerLocal::OnEmgStop(int32_t active) {
    HoldOffDuringEmgStop(active);
}

// ---- Timers ----

void CPntXrInnerLocal::OnTimer(int32_t id) {
    CUtlSemaphore guard(this);
    // An id belongs to one timer, so each handler that recognises it ends the search. What neither
    // the emergency stop nor the on/off watch takes is left to the over-running timer.
    if (RepeatEmgStopOff(id)) {
        return;
    }
    if (COnOffWatch::TakeTimer(*this, id, [this] { return GetOnOff(); })) {
        return;
    }
    OnOverRunningTimer(id);
}

int32_t CPntXrInnerLocal::GetAlarmSetting(int32_t bit) {
    CUtlSemaphore guard(this);
    if (IsInhibited() == 1) {
        return 0;
    }
    // 4096 is answered from the communication setting; other bits go to the on/off alarm settings.
    // While the point is inhibited both read as 0.
    if (bit == 4096) {
        return m_PCom.com_value;
    }
    return GetOnOffAlarmSetting(bit);
}

// ---- Restore operation ----

void CPntXrInnerLocal::StoreRestoreOperation(const XrInnerOperation_t& operation) {
    CUtlSemaphore guard(this);
    if (IsInhibited() == 1 || m_Wat.restore_mode != 1) {
        return;
    }
    // Merged and not assigned, so items this operation does not give keep what was stored before.
    MergeRestoreOperation(operation, m_RestoreOp, true);
    SetRestoreRequest(1);
}

// Changes only the on/off item of the restore operation, under the same conditions as
// StoreRestoreOperation. Any value but 1 is stored as off.
void CPntXrInner::TakeRestoreOnOff(int32_t on) {
    CUtlSemaphore guard(this);
    if (IsInhibited() == 1 || m_Wat.restore_mode != 1) {
        return;
    }
    m_RestoreOp.on_off_given = 1;
    m_RestoreOp.on_off = on == 1 ? 1 : 0;
    SetRestoreRequest(1);
}

void CPntXrInnerLocal::SetRestoreState(int32_t on) {
    TakeRestoreOnOff(on);
}

// Takes a snapshot of the present state into m_StoredOp, apart from the pending m_RestoreOp, and
// raises no restore request.
void CPntXrInnerLocal::StoreRestoreState() {
    CUtlSemaphore guard(this);
    const XrInnerStatus_t status = GetStatusRecord();
    XrInnerOperation_t& s = m_StoredOp;
    uint8_t rkk[3];
    GetEffectiveRkk(rkk);
    // The null point makes the decoder read the block as it is, so whether a poll was received is
    // passed on separately.
    StoreReportedOperation(s, GetOnOffFromStatus(nullptr, GetPollBlock()), IsPollValid() != 0,
                           status, rkk);
    // Direction and fan step come from the point's own fields, not from the status record.
    s.direction = m_byDirection;
    s.fan_step = m_byFanStep;
}
