// What the port driver side hands an indoor-type unit: its communication
// state and its status blocks, turned into the point's state, its reports
// and the records through which the rest of the system sees the unit.
#include <cmath>
#include <cstring>

#include "foundation/framework/semaphore.h"
#include "foundation/time/saturate.h"
#include "points/core/point_clock.h"
#include "points/kind/on_off_watch.h"
#include "points/kind/over_running_watch.h"
#include "points/network/codec/xr_poll_codec.h"
#include "points/network/codec/xr_value_codec.h"
#include "points/network/inner/pnt_xr_inner.h"
#include "points/network/unit_common/unit_status_compare.h"
#include "points/network/unit_common/unit_status_decode.h"

void CPntXrInner::OnCommState(CommState state) {
    CUtlSemaphore guard(this);
    SetCommState(state);
    if (state != CommState::kNormal) {
        // Losing normal communication drops the timer-extension time and leaves the other state to
        // be brought up to date when the unit comes back.
        m_Auto.te_time = 0;
        return;
    }
    ReportStateChange(m_nErrorCode, -1);
    NotifyStatusBitChanges(m_nNotifiedStatus);
    ReportOnOffChange(GetOnOffFromStatus(this, GetPollBlock()));
    NoteStatusChange(GetStatusRecord());
    // Refresh is called directly only if no run was resumed, because StartWithRestore already
    // carries Refresh as its first step.
    if (!ResumeRunWith([this] { StartWithRestore(); })) {
        Refresh();
    }
}

void CPntXrInner::SetStatus22(XrStatus22 block) {
    CUtlSemaphore guard(this);
    const bool was_auto = (m_Status22[6] & 0x08) != 0;
    CPntXrRecordPoint::SetStatus22(block);
    const bool is_auto = (m_Status22[6] & 0x08) != 0;
    // The capability is both input and result of the adjustment, so it is adjusted only when bit
    // 0x08 changes and not on each block.
    if (was_auto != is_auto) {
        m_nFanStepCap = ApplyXrAutoFanStep(m_nFanStepCap, is_auto);
    }
}

void CPntXrInner::OnCapsReply(std::span<const uint8_t> record) {
    CUtlSemaphore guard(this);
    // Byte 6 is read below, so a reply needs at least 7 bytes; a shorter one leaves the old
    // capability in place.
    if (record.size() <= 6) {
        return;
    }
    m_nFanStepCap = DecodeXrCapsReplyFanCap(record[6], m_Status22[6]);
}

void CPntXrInner::SetPollStatus(XrPollBlock block) {
    CUtlSemaphore guard(this);
    // This record and side_before have to be read before the new block is stored, since both serve
    // as the old state in the comparisons below.
    const XrInnerStatus_t before = GetStatusRecord();
    const int32_t side_before = GetHeatCoolState();
    const XrErrorPair_t error = DecodeXrError(nullptr, block);
    // GetPollBlock still returns the previous block here, so an error that stays the same from
    // poll to poll is notified once.
    if (error.kind != 0 && !(error == DecodeXrError(this, GetPollBlock()))) {
        NotifyEquipMalfunc(error.code);
    }
    const int32_t on_off = GetOnOffFromStatus(nullptr, block);
    // Only kind 3 sets the error code; other kinds clear it. The order differs on purpose of
    // state: a new error is in place before the on/off change is handled, while an old one is
    // cleared after it.
    if (error.kind == 3) {
        SetErrorFromPoll(error.code);
        TakeOnOffChange(on_off);
    } else {
        TakeOnOffChange(on_off);
        SetErrorFromPoll(0);
    }
    // The block is stored only now because TakeOnOffChange compares the new value with the stored
    // block. Stored earlier, the two would be equal and no change would be counted.
    CPntXrRecordPoint::SetPollStatus(block);
    const XrInnerStatus_t after = GetStatusRecord();
    if (!(after == before)) {
        NoteStatusChange(after);
    }
    if (m_Config.warning_pair == 1 && !IsDataCtrlOff() &&
        (m_nWarning[0] != error.kind || m_nWarning[1] != error.code)) {
        m_nWarning[0] = error.kind;
        m_nWarning[1] = error.code;
    }
    AfterPoll(side_before);
}

void CPntXrInner::SetErrorFromPoll(int32_t code) {
    CUtlSemaphore guard(this);
    if (code == m_nErrorCode) {
        return;
    }
    SetErrorCode(code);
    // The status bits are notified from here only when the error clears, not when a code is set or
    // replaced.
    if (code == 0) {
        NotifyStatusBitChanges(m_nNotifiedStatus);
    }
}

void CPntXrInner::TakeOnOffChange(int32_t value) {
    CUtlSemaphore guard(this);
    if (value == GetOnOffFromStatus(this, GetPollBlock())) {
        return;
    }
    if (value == 0) {
        OnObservedOff();
    }
    m_Counter.CountChange(*this, value);
    // Without normal communication the change is still counted and watched but not reported;
    // OnCommState reports the on/off value once communication is normal again.
    if (IsCommNormal()) {
        ReportOnOffChange(value);
    }
    WatchOverRunning(*this, m_Lim.over_running_setting, m_nOverRunTimer, value);
    COnOffWatch::TakeObserved(*this, value == 1 ? 1 : 0);
}

void CPntXrInner::SetStatus18(XrReport<18> block) {
    CUtlSemaphore guard(this);
    StoreStatus18(block, kXrIndoorStatus18);
    RunAutoSwitch();
}

void CPntXrInner::StoreStatus18(XrReport<18> block, const XrStatus18Policy& policy) {
    CUtlSemaphore guard(this);
    const XrInnerStatus_t before = GetStatusRecord();
    const float old_room = m_fRoomValue;
    std::memcpy(m_Status18, block.data(), sizeof m_Status18);
    const uint8_t byte12 = m_Status18[12];
    // A non-zero byte 12 marks the room value invalid but leaves the old number in m_fRoomValue.
    // The value 16 is let through when the policy allows it.
    if (byte12 != 0 && !(policy.room_flag_16_valid && byte12 == 16)) {
        m_nRoomValid = 0;
    } else if (IsStatus18Valid() != 1) {
        m_fRoomValue = 0.0f;
        m_nRoomValid = 0;
    } else {
        float value = 0.0f;
        m_nRoomValid =
            DecodeXrValue256(std::span<const uint8_t, 3>(m_Status18 + 13, 3), value) == 1 ? 1 : 0;
        // A value that does not decode comes back as 0.
        m_fRoomValue = value;
    }
    if (policy.direction_and_fan) {
        const uint8_t byte16 = m_Status18[16];
        // Byte 16 carries the direction in bits 0 to 2 and the fan step in bits 4 to 6: 0x35 gives
        // direction 5 and fan code 3. A unit without direction capability gets 255.
        m_byDirection = m_Config.direction_cap != 0 ? (byte16 & 0x07) : 255;
        m_byFanStep = m_Config.fan_control != 0
                          ? DecodeXrFanStep(m_nFanStepCap, (byte16 >> 4) & 0x07)
                          : kXrFanStepUnknown;
    }
    const XrInnerStatus_t after = GetStatusRecord();
    if (IsSameXrStatus(before, after)) {
        // When the records count as the same, the earlier room value is put back. Later blocks are
        // then compared with the last accepted value, so small steps in one direction can add up
        // to a noted change.
        m_fRoomValue = old_room;
    } else {
        NoteStatusChange(after);
    }
}

void CPntXrInnerRemote::SetStatus18(XrReport<18> block) {
    CUtlSemaphore guard(this);
    // The remote form just keeps the bytes: it decodes no room value, notes no status change and
    // does not run the auto switch.
    std::memcpy(m_Status18, block.data(), sizeof m_Status18);
}

// ---- Attribution of observed changes ----

namespace {

// Whether an observed mode answers a mode command.
bool ModeMatches(int32_t command, int32_t mode) {
    if (command == 1) {
        return mode == 1 || mode == 32;
    }
    // These three commands may be answered by a different mode, so 256 is matched by an observed
    // 2, while a command of 4 is matched by 4 alone.
    if (command == 16 || command == 256 || command == 512) {
        return mode == 1 || mode == 2 || mode == 4 || mode == 32 || mode == 256 || mode == 512;
    }
    return command == mode;
}

// Set points are compared as whole tenths so that tiny float differences do not count as a change:
// 24.0 and 24.04 both give 240.
int32_t Tenths(float value) {
    return TruncToInt32(std::round(static_cast<double>(value) * 10.0));
}

}  // namespace

void CPntXrInner::NoteStatusChange(const XrInnerStatus_t& record) {
    CUtlSemaphore guard(this);
    // Returning before m_LastStatus is updated means the first record after data control is back
    // is compared with the last one noted before.
    if (IsDataCtrlOff()) {
        return;
    }
    const XrInnerStatus_t previous = m_LastStatus;
    m_LastStatus = record;
    const int64_t now = PointNow();
    const int64_t wait = GetOpdWaitTime();
    // Time 0 means that no command is waiting. A time in the future does not count, and both ends
    // of the wait are included.
    auto recent = [&](int32_t time) { return time != 0 && now - time >= 0 && now - time <= wait; };
    if (record.mode != previous.mode && recent(m_LastMode.time) &&
        ModeMatches(m_LastMode.mode, record.mode)) {
        // Clearing the time uses the command up, so a later change of mode is not matched with it
        // again.
        m_LastMode.time = 0;
    }
    if (Tenths(record.set_point) != Tenths(previous.set_point) && recent(m_LastSetPoint.time) &&
        Tenths(m_LastSetPoint.set_point) == Tenths(std::round(record.set_point))) {
        m_LastSetPoint.time = 0;
    }
}
