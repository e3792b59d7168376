// The chiller's lock setting and what operation lock 1 does with it, the
// resend when the unit comes back, and the forms' forwarding.
#include "foundation/framework/semaphore.h"
#include "points/core/requests/op_requests.h"
#include "points/core/requests/proxy_messages.h"
#include "points/network/chiller/pnt_xr_chiller.h"
#include "points/network/port/xr_frame.h"

namespace {

// The two codes are the values of the frame's last byte, index 13 of 14; everything before it that
// is not header stays 0.
constexpr int32_t kLockFrameSize = 14;
constexpr uint8_t kLockCode = 12;
constexpr uint8_t kReleaseCode = 8;

XrChillerSetting_t LockSetting(bool lock) {
    XrChillerSetting_t setting;
    // Without this flag ApplyChillerSetting returns at once and neither a lock nor a release is
    // sent.
    setting.set_flag = 1;
    setting.lock = lock ? 1 : 0;
    return setting;
}

}  // namespace

// Packs the four fields into one number, byte0 lowest and lock highest, so that a setting can
// travel as a single request argument. With set_flag 1, lock 1 and the other two 0, the result is
// 0x01000100, or 16777472.
int32_t CPntXrChiller::SettingValue(const XrChillerSetting_t& setting) {
    const uint32_t value =
        static_cast<uint32_t>(setting.byte0) | (static_cast<uint32_t>(setting.set_flag) << 8) |
        (static_cast<uint32_t>(setting.byte2) << 16) | (static_cast<uint32_t>(setting.lock) << 24);
    return static_cast<int32_t>(value);
}

void CPntXrChiller::RequestChillerSetting(const XrChillerSetting_t& setting) {
    CUtlSemaphore guard(this);
    // Only operability is checked before queuing; set_flag and lock_enable are checked when the
    // setting is applied.
    if (IsOperable(nullptr)) {
        ReqXrChillerSetting(GetOperationTask(), m_PCom.mgmtpt_id, SettingValue(setting));
    }
}

void CPntXrChiller::ApplyChillerSetting(const XrChillerSetting_t& setting) {
    CUtlSemaphore guard(this);
    // Operability is tested here again, so a point that stopped being operable after the request
    // was queued sends nothing.
    if (setting.set_flag == 0 || m_Table.lock_enable == 0 || !IsOperable(nullptr)) {
        return;
    }
    uint8_t frame[kLockFrameSize] = {};
    if (BuildXrFrameHeader(frame, *this, kXrChillerCommand) != 1) {
        return;
    }
    // Only lock 1 sends code 12; any other value releases the unit with code 8.
    frame[13] = setting.lock == 1 ? kLockCode : kReleaseCode;
    SendXrPointFrame(*this, frame);
}

// ---- Local and Proxy ----

int32_t CPntXrChillerLocal::GetOnLockEnable() {
    return m_Table.lock_enable;
}

// The lock setting replaces the shift unit's way of locking only when lock_enable is exactly 1;
// otherwise the base form does the locking.
void CPntXrChillerLocal::LockUnit() {
    if (m_Table.lock_enable == 1) {
        ApplyChillerSetting(LockSetting(true));
    } else {
        CPntXrShiftUnitForm<CPntXrChiller, kXrChillerOnOff>::LockUnit();
    }
}

void CPntXrChillerLocal::UnlockUnit() {
    if (m_Table.lock_enable == 1) {
        ApplyChillerSetting(LockSetting(false));
    }
}

// The lock resend: the unit command frame again, then the lock setting
// that operation lock 1 asks for.
void CPntXrChillerLocal::ResendUnit() {
    // An inhibited unit gets neither frame. After this check the refresh depends on the
    // communication state, while the lock setting passes through the operability check in
    // ApplyChillerSetting.
    if (IsInhibited() == 1) {
        return;
    }
    if (IsCommNormal()) {
        SendRefreshFrame();
    }
    if (m_Table.lock_enable == 1) {
        // Any operation lock other than 1 sends the release code, so a unit that came back still
        // locked is brought in line too.
        ApplyChillerSetting(LockSetting(GetOperationLock() == 1));
    }
}

void CPntXrChillerLocal::TakePollError(int32_t code) {
    UpdateErrorCode(code);
}

void CPntXrChillerLocal::ResendOutput() {
    CUtlSemaphore guard(this);
    if (IsCommNormal()) {
        SendRefreshFrame();
    }
}

void CPntXrChillerLocal::RefreshState() {
    CUtlSemaphore guard(this);
    if (IsCommNormal()) {
        SendRefreshFrame();
    }
    // The changes are reported even when communication is not normal and no frame was sent.
    ReportOnOffChange(GetOnOff());
    NoteStatusChange(GetStatusRecord());
}

// The report is stored; a unit that reports itself unlocked while operation
// lock 1 holds it by its lock setting is locked again.
void CPntXrChillerLocal::SetChillerStatus24(XrReport<24> block) {
    CUtlSemaphore guard(this);
    // The base call must come first, so that lock_state below is judged on this report and not the
    // previous one. The lock frame goes out again for each report until the unit answers with
    // lock_state 1.
    CPntXrChiller::SetChillerStatus24(block);
    if (m_Table.lock_enable == 1 && GetOperationLock() == 1 && GetChillerRecord().lock_state != 1) {
        ApplyChillerSetting(LockSetting(true));
    }
}

// Applies the same three checks as the base version, but posts the packed setting to the unit
// given by mira_no instead of building a bus frame.
void CPntXrChillerProxy::ApplyChillerSetting(const XrChillerSetting_t& setting) {
    CUtlSemaphore guard(this);
    if (setting.set_flag == 0 || m_Table.lock_enable == 0 || !IsOperable(nullptr)) {
        return;
    }
    PostProxyXrChillerSetting(m_PCom.mira_no, m_PCom.mgmtpt_id, SettingValue(setting));
}

void CPntXrChillerProxy::ExecOnOffFrom(int32_t on_off, int32_t sequence, const OpSource_t* source) {
    CUtlSemaphore guard(this);
    ForwardOnOff(on_off, sequence, source);
}

void CPntXrChillerProxy::Operate(const XrInnerOperation_t& operation, const OpSource_t& source) {
    CUtlSemaphore guard(this);
    ForwardOperation(operation, source);
}

// Sends nothing itself and answers as if the frame had been posted, so callers need no special
// case for this form.
int32_t CPntXrChillerProxy::SendRefreshFrame() {
    return kXrSendPosted;
}
