// The commands of a ventilator: the operation (RKK items, kept values, the
// variant's fan step) in its request and execute stages, the ventilation
// setting, and what the unit applies when it starts again.
#include "foundation/framework/semaphore.h"
#include "points/core/requests/op_requests.h"
#include "points/core/requests/proxy_messages.h"
#include "points/network/codec/xr_poll_codec.h"
#include "points/network/port/xr_frame.h"
#include "points/network/unit_common/unit_options.h"
#include "points/network/unit_common/unit_restore.h"
#include "points/network/vent/pnt_xr_vent.h"
#include "points/network/vent/vent_codes.h"

namespace {

// Assigns the whole byte, so bits set earlier in byte 8 do not survive; a mode without a code
// leaves 0 there.
void FillVentMode(std::span<uint8_t, 27> frame, int32_t mode) {
    frame[8] = XrVentModeCode(mode);
}

}  // namespace

// ---- Frames ----

int32_t CPntXrVent::SendVentModeFrame(int32_t mode) {
    return SendUnitFrame(FillVentMode, mode);
}

int32_t CPntXrVent::SendVentAmountFrame(int32_t amount) {
    CUtlSemaphore guard(this);
    uint8_t frame[kXrVentLongAmountSize] = {};
    // The same bit does two jobs: it selects the 10-byte frame here and lets amount 16 through in
    // TakesAmount.
    const size_t size = (m_Vent.amount_caps & kXrVentLongAmountCap) != 0 ? kXrVentLongAmountSize
                                                                         : kXrVentShortAmountSize;
    // The buffer has room for the long frame; the span's length is what tells
    // BuildXrVentAmountFrame which of the two to fill.
    const std::span<uint8_t> sent(frame, size);
    if (BuildXrVentAmountFrame(sent, *this, amount) != 1) {
        return kXrSendLengthRefused;
    }
    return SendXrPointFrame(*this, sent);
}

int32_t CPntXrVent::SendVentFanStepFrame(uint8_t fan_step) {
    CUtlSemaphore guard(this);
    uint8_t frame[kXrVentFanStepSize] = {};
    if (BuildXrVentFanStepFrame(frame, *this, fan_step) != 1) {
        return kXrSendLengthRefused;
    }
    return SendXrPointFrame(*this, frame);
}

// One shared bit is enough: with a mask of 5, modes 1 and 4 pass and 2 does not. Mode 0 never
// passes, and a mask of 0 refuses every mode.
bool CPntXrVent::TakesMode(int32_t mode) {
    return (mode & m_Vent.mode_caps) != 0;
}

// A fresh-up amount needs its own bit: with a mask of 0x17, amount 16 passes but 8 and 32 are
// refused, although 1 and 4 are accepted.
bool CPntXrVent::TakesAmount(int32_t amount) {
    return (amount & m_Vent.amount_caps) != 0;
}

// ---- Ventilation setting ----

void CPntXrVent::RequestVentSetting(const XrVentSetting_t& setting) {
    CUtlSemaphore guard(this);
    // This stage tests operability alone; the capability masks are applied later, in the forms'
    // ApplyVentSetting.
    if (IsOperable(nullptr)) {
        ReqXrVentSetting(GetOperationTask(), m_PCom.mgmtpt_id, setting);
    }
}

// Does nothing here; the Local, Proxy and Remote forms each override it with their own way of
// carrying out the setting.
void CPntXrVent::ApplyVentSetting(const XrVentSetting_t& /*setting*/) {}

void CPntXrVent::StoreRestoreVentSetting(const XrVentSetting_t& /*setting*/) {}

// The send results are not looked at: the values are kept even when a send
// fails, as the unit's own controller does.
void CPntXrVentLocal::ApplyVentSetting(const XrVentSetting_t& setting) {
    CUtlSemaphore guard(this);
    if (!IsOperable(nullptr) || (setting.mode_set == 0 && setting.amount_set == 0)) {
        return;
    }
    // Mode and amount are judged separately, so a refused mode does not hold back an accepted
    // amount.
    bool ran = false;
    if (setting.mode_set != 0 && TakesMode(setting.mode)) {
        SendVentModeFrame(setting.mode);
        m_nVentMode = setting.mode;
        ran = true;
    }
    if (setting.amount_set != 0 && TakesAmount(setting.amount)) {
        SendVentAmountFrame(setting.amount);
        m_nVentAmount = setting.amount;
        ran = true;
    }
    // Reported once after both parts, so that a setting with mode and amount gives one report
    // holding the new pair.
    if (ran) {
        ReportVentSetting();
    }
}

// Keeps the accepted values as the Local form does, but sends no frame itself: the setting goes on
// as a proxy message.
void CPntXrVentProxy::ApplyVentSetting(const XrVentSetting_t& setting) {
    CUtlSemaphore guard(this);
    if (!IsOperable(nullptr) || (setting.mode_set == 0 && setting.amount_set == 0)) {
        return;
    }
    bool ran = false;
    if (setting.mode_set != 0 && TakesMode(setting.mode)) {
        m_nVentMode = setting.mode;
        ran = true;
    }
    if (setting.amount_set != 0 && TakesAmount(setting.amount)) {
        m_nVentAmount = setting.amount;
        ran = true;
    }
    // The setting is posted as it was given, even when the masks refused both parts; ran decides
    // just about the report.
    PostProxyXrVentSetting(m_PCom.mira_no, m_PCom.mgmtpt_id, setting);
    if (ran) {
        ReportVentSetting();
    }
}

// Sends the frames for the accepted parts without touching the kept mode and amount, and reports
// nothing.
void CPntXrVentRemote::ApplyVentSetting(const XrVentSetting_t& setting) {
    CUtlSemaphore guard(this);
    if (!IsOperable(nullptr)) {
        return;
    }
    if (setting.mode_set != 0 && TakesMode(setting.mode)) {
        SendVentModeFrame(setting.mode);
    }
    if (setting.amount_set != 0 && TakesAmount(setting.amount)) {
        SendVentAmountFrame(setting.amount);
    }
}

// ---- Operations ----

void CPntXrVentLocal::RequestOperation(const XrInnerOperation_t& operation,
                                       const OpSource_t& source) {
    RequestVentStyleOperation(operation, source, true);
}

void CPntXrVentLocal::RequestOperationDefault(const XrInnerOperation_t& operation) {
    CUtlSemaphore guard(this);
    RequestOperation(operation, OpSource_t{});
}

void CPntXrVentLocal::OperateDefault(const XrInnerOperation_t& operation) {
    CUtlSemaphore guard(this);
    // Operate is virtual, so a derived form's own version runs from here. It takes the guard on
    // this point again, so the lock must allow its holder to enter twice.
    Operate(operation, OpSource_t{});
}

void CPntXrVentLocal::Operate(const XrInnerOperation_t& operation, const OpSource_t& source) {
    CUtlSemaphore guard(this);
    if (!IsOperable(nullptr)) {
        return;
    }
    const bool rkk_changed = TakeGivenRkk(operation);
    // The frame depends on what was given, not on rkk_changed, so repeating the same command still
    // sends it.
    if (operation.rkk_given[0] == 1 || operation.keep_values_given == 1) {
        SendOperationFrame(operation);
    }
    bool fan_changed = false;
    // The separate fan frame needs the capability, a given step and the variant flag; with variant
    // 0 the kept step stays as it is here.
    if (m_nFanStepCap != 0 && operation.fan_step_given == 1 && m_Vent.variant == 1) {
        if (operation.fan_step != m_byFanStep) {
            m_byFanStep = operation.fan_step;
            fan_changed = true;
        }
        // Stands outside the comparison, so a step equal to the kept one is sent again although it
        // does not count as a change.
        SendVentFanStepFrame(operation.fan_step);
    }
    // Noted after both the RKK items and the fan step are taken, so one status record covers both
    // changes.
    if (rkk_changed || fan_changed) {
        NoteStatusChange(GetStatusRecord());
    }
    RememberCommandSource(operation, source);
}

void CPntXrVentProxy::Operate(const XrInnerOperation_t& operation, const OpSource_t& source) {
    CUtlSemaphore guard(this);
    if (!IsOperable(nullptr)) {
        return;
    }
    const bool rkk_changed = TakeGivenRkk(operation);
    bool fan_changed = false;
    // Unlike the Local form there is no variant test: a differing step is kept for either kind of
    // unit.
    if (m_nFanStepCap != 0 && operation.fan_step_given == 1 && operation.fan_step != m_byFanStep) {
        m_byFanStep = operation.fan_step;
        fan_changed = true;
    }
    // Posted whether or not a kept value changed, so a repeated command is passed on as well.
    PostProxyXrOperation(m_PCom.mira_no, m_PCom.mgmtpt_id, operation);
    if (rkk_changed || fan_changed) {
        NoteStatusChange(GetStatusRecord());
    }
    RememberCommandSource(operation, source);
}

void CPntXrVentRemote::OperateDefault(const XrInnerOperation_t& operation) {
    CUtlSemaphore guard(this);
    if (!IsOperable(nullptr)) {
        return;
    }
    // The result is dropped because this form notes no status change; it also leaves the kept fan
    // step and the command source alone.
    TakeGivenRkk(operation);
    if (operation.rkk_given[0] == 1 || operation.keep_values_given == 1) {
        SendOperationFrame(operation);
    }
    if (m_nFanStepCap != 0 && operation.fan_step_given == 1 && m_Vent.variant == 1) {
        SendVentFanStepFrame(operation.fan_step);
    }
}

// ---- Restore ----

void CPntXrVentLocal::StoreRestoreOperation(const XrInnerOperation_t& operation) {
    CUtlSemaphore guard(this);
    // Operations are collected for a later start just in restore mode 1 and while the unit is not
    // inhibited; otherwise the pending operation stays as it was.
    if (IsInhibited() == 1 || m_Wat.restore_mode != 1) {
        return;
    }
    MergeRestoreOperation(operation, m_RestoreOp, false);
    SetRestoreRequest(1);
}

void CPntXrVentLocal::StoreRestoreVentSetting(const XrVentSetting_t& setting) {
    CUtlSemaphore guard(this);
    if (IsInhibited() == 1 || m_Wat.restore_mode != 1) {
        return;
    }
    // Merged part by part, so separate settings add up: mode 2 followed by amount 4 leaves both
    // pending, and a later mode replaces the mode alone.
    if (setting.mode_set == 1) {
        m_PendingSetting.mode_set = 1;
        m_PendingSetting.mode = setting.mode;
    }
    if (setting.amount_set == 1) {
        m_PendingSetting.amount_set = 1;
        m_PendingSetting.amount = setting.amount;
    }
    SetRestoreRequest(1);
}

void CPntXrVentLocal::SetRestoreState(int32_t on) {
    TakeRestoreOnOff(on);
}

void CPntXrVentLocal::StoreRestoreState() {
    CUtlSemaphore guard(this);
    const XrInnerStatus_t status = GetStatusRecord();
    // A reference, so the lines below write straight into the stored operation.
    XrInnerOperation_t& s = m_StoredOp;
    StoreReportedOperation(s, GetOnOffFromStatus(this, GetPollBlock()), IsPollValid() != 0, status,
                           status.rkk);
    // These have to follow StoreReportedOperation, so that the cleared flags are what remains. The
    // fan step's value is still recorded, but not marked as given.
    s.keep_values_given = 0;
    s.direction_given = 0;
    s.fan_step_given = 0;
    s.fan_step = status.fan_step;
    // An unknown value is stored with its flag at 0: mode 2 with an unknown amount becomes {1, 2,
    // 0, 4096}, so the 4096 is not marked as set.
    m_RestoreSetting = XrVentSetting_t{m_nVentMode != kXrVentUnknown ? 1 : 0, m_nVentMode,
                                       m_nVentAmount != kXrVentUnknown ? 1 : 0, m_nVentAmount};
}
