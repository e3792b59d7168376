// What the port driver side hands a ventilator (its communication state and
// status blocks) and the status, capability and display records read from
// them.  The current ventilation mode comes from the polled block, the
// amount (and the variant's fan step) from the 18-byte status.
#include <cstring>

#include "foundation/framework/semaphore.h"
#include "points/network/codec/xr_poll_codec.h"
#include "points/network/unit_common/vent_caps.h"
#include "points/network/vent/pnt_xr_vent.h"
#include "points/network/vent/vent_codes.h"

// ---- Records (every form) ----

XrInnerCaps_t CPntXrVent::GetCapsRecord() {
    CUtlSemaphore guard(this);
    return MakeXrVentCaps(IsInhibited(), GetRkkMask(), m_nFanStepCap, m_Config.warning_pair);
}

XrInnerDisplay_t CPntXrVent::GetDisplayRecord() {
    CUtlSemaphore guard(this);
    // Built on the capability record, then narrowed by operability and emergency stop.
    // GetCapsRecord takes the point's lock again inside this hold, so nested locking by one thread
    // must keep working.
    return MakeXrVentDisplay(GetCapsRecord(), IsOperable(nullptr), IsEmgStopOn());
}

int32_t CPntXrVent::IsSetbackEnabled() {
    return 0;
}

int32_t CPntXrVent::IsSetPointLimitPort() {
    return 0;
}

void CPntXrVent::SetStatus22(XrStatus22 block) {
    CUtlSemaphore guard(this);
    CPntXrRecordPoint::SetStatus22(block);
}

XrInnerStatus_t CPntXrVentLocal::GetStatusRecord() {
    CUtlSemaphore guard(this);
    XrInnerStatus_t record = CPntXrVent::GetStatusRecord();
    record.flag17 = 0;
    record.room_value = 0.0f;
    record.room_valid = 0;
    // Entries 1 and 2 are fixed at 1 whatever the base record holds; entry 0 stays as the base
    // filled it. The Remote form leaves all of them to the base.
    record.rkk[1] = 1;
    record.rkk[2] = 1;
    record.flag26 = 0;
    record.status18_valid = 0;
    record.direction = 255;
    // Last decoded by SetStatus18; 255 there means that the variant has no fan step.
    record.fan_step = m_byFanStep;
    return record;
}

XrInnerStatus_t CPntXrVentRemote::GetStatusRecord() {
    CUtlSemaphore guard(this);
    XrInnerStatus_t record = CPntXrVent::GetStatusRecord();
    record.flag17 = 0;
    record.room_value = 0.0f;
    record.room_valid = 0;
    record.flag26 = 0;
    record.status18_valid = 0;
    record.direction = 255;
    // The Remote form stores the 18-byte status without decoding it, so it has no step to show,
    // even with variant 1.
    record.fan_step = 255;
    return record;
}

// ---- Setting ----

void CPntXrVent::GetVentCaps(int32_t& mode_caps, int32_t& amount_caps) {
    CUtlSemaphore guard(this);
    mode_caps = m_Vent.mode_caps;
    amount_caps = m_Vent.amount_caps;
}

void CPntXrVent::GetOperableVentCaps(int32_t& mode_caps, int32_t& amount_caps) {
    CUtlSemaphore guard(this);
    // Both outputs are written on this path too, so a caller sees zero capabilities and not its
    // own old values.
    if (!IsOperable(nullptr)) {
        mode_caps = 0;
        amount_caps = 0;
        return;
    }
    GetVentCaps(mode_caps, amount_caps);
}

void CPntXrVent::GetVentSetting(int32_t& mode, int32_t& amount) {
    CUtlSemaphore guard(this);
    mode = m_nVentMode;
    amount = m_nVentAmount;
}

void CPntXrVent::ReportVentSetting() {
    CUtlSemaphore guard(this);
    // While this holds, the reported pair keeps its earlier values and can differ from the current
    // setting.
    if (IsDataCtrlOff()) {
        return;
    }
    m_nReportedMode = m_nVentMode;
    m_nReportedAmount = m_nVentAmount;
}

// ---- Status input (Local and Proxy) ----

void CPntXrVentLocal::OnCommState(CommState state) {
    CUtlSemaphore guard(this);
    if (!TakeCommRestored(state)) {
        return;
    }
    // A start carries its own refresh callback, so the frame below is sent only when the run state
    // did not move, which avoids asking twice.
    const bool moved = ResumeRunWith([this] { StartVentWithRestore(); });
    if (!moved && IsInhibited() == 0 && IsCommNormal()) {
        SendRefreshFrame();
    }
}

void CPntXrVentLocal::SetPollStatus(XrPollBlock block) {
    CUtlSemaphore guard(this);
    // Saved before the base class runs, so the comparison at the end covers a change made anywhere
    // in this call.
    const int32_t mode = m_nVentMode;
    const int32_t amount = m_nVentAmount;
    // The errors, the on/off change, the status record and the warning pair
    // as the indoor unit takes them.
    CPntXrVent::SetPollStatus(block);
    // Without mode capabilities byte 8 is ignored and the mode keeps its previous value.
    if (m_Vent.mode_caps == 0) {
        return;
    }
    m_nVentMode = DecodeXrVentMode(block[8]);
    if (m_nVentMode != mode || m_nVentAmount != amount) {
        ReportVentSetting();
    }
}

void CPntXrVentLocal::SetStatus18(XrReport<18> block) {
    CUtlSemaphore guard(this);
    // The snapshot must precede the decoding below, because GetStatusRecord reads m_byFanStep;
    // taken later, a changed fan step would go unnoticed.
    const XrInnerStatus_t before = GetStatusRecord();
    const int32_t mode = m_nVentMode;
    const int32_t amount = m_nVentAmount;
    std::memcpy(m_Status18, block.data(), sizeof m_Status18);
    m_nRoomValid = 0;
    // Bits 4..6 of byte 16: 0x50 gives code 5. The same code yields both the fan step and the
    // amount.
    const int32_t code = (m_Status18[16] >> 4) & 0x07;
    m_byFanStep = m_Vent.variant == 1 ? DecodeXrVentFanStep(code) : 255;
    const XrInnerStatus_t after = GetStatusRecord();
    if (!(after == before)) {
        NoteStatusChange(after);
    }
    // Placed after the fan step, so a variant 1 unit without amount capabilities still updates its
    // step while its amount stays as it was.
    if (m_Vent.amount_caps == 0) {
        return;
    }
    // Bit 0 of byte 17 counts only with the long-amount capability; otherwise the amount comes
    // from the code alone.
    const bool fresh_up =
        (m_Vent.amount_caps & kXrVentLongAmountCap) != 0 && (m_Status18[17] & 0x01) != 0;
    m_nVentAmount = DecodeXrVentAmount(code, fresh_up);
    if (m_nVentMode != mode || m_nVentAmount != amount) {
        ReportVentSetting();
    }
}

void CPntXrVentRemote::SetStatus18(XrReport<18> block) {
    CUtlSemaphore guard(this);
    // Storing is all that happens here: no decoding, no status note and no report of the setting
    // follow a changed block.
    if (std::memcmp(m_Status18, block.data(), sizeof m_Status18) != 0) {
        std::memcpy(m_Status18, block.data(), sizeof m_Status18);
    }
}
