// What the Local and Proxy forms of the air-handling unit and the chiller
// share: the on/off commands of the ventilator kinds, the start with the
// restore operation, the emergency stop and timers, the restore storage,
// the polled status with the side change of the set-point shift, the
// execute stage of an operation with the shift's adjustment, and the
// operation locks (value 2 runs the set-point shift).  A kind supplies:
//   - LockUnit / UnlockUnit: what operation lock 1 with the value 1 does;
//   - ResendUnit: what the unit is sent when it comes back and at the start
//     with its restore operation;
//   - AdjustOperation: a kind's own change to an operation it executes;
//   - TakeReportedRecord: the kind's record step after a change;
//   - AfterPollStored: the kind's own step once a polled block is stored;
//   - TakePollError: how the error code of a polled block is taken.
// The kind's Local form derives from CPntXrShiftUnitForm<its kind, its
// on/off policy>; its
// Proxy form from CPntXrUnitProxyCommands<Local> and forwards with
// ForwardOnOff and ForwardOperation; its Remote form
// derives from CPntXrShiftRemoteForm<its kind>.
#pragma once

#include <cstdint>

#include "foundation/framework/semaphore.h"
#include "points/core/pnt_manager.h"
#include "points/core/requests/op_requests.h"
#include "points/core/requests/proxy_messages.h"
#include "points/kind/counting_form.h"
#include "points/kind/on_off_watch.h"
#include "points/kind/point_timer.h"
#include "points/network/codec/xr_poll_codec.h"
#include "points/network/unit_common/unit_options.h"
#include "points/network/unit_common/unit_remote_form.h"
#include "points/network/unit_common/unit_restore.h"
#include "points/network/unit_common/vent_on_off.h"
#include "points/network/unit_shift/unit_shift.h"

// Whether an operation carries a mode, a set point, an RKK item or the kept
// values: the items of the unit command frame.
inline bool GivesXrUnitFrame(const XrInnerOperation_t& op) {
    return op.mode_given == 1 || op.set_point_given == 1 || op.rkk_given[0] == 1 ||
           op.rkk_given[1] == 1 || op.rkk_given[2] == 1 || op.keep_values_given == 1;
}

template <class Kind, XrVentOnOffPolicy Policy>
class CPntXrShiftUnitForm : public CPntXrVentOnOffForm<CPntCountingForm<Kind>, Policy> {
public:
    // Read access for the tests.
    CXrUnitShift GetShift() {
        CUtlSemaphore guard(this);
        return m_Shift;
    }

    // ---- The run time, kept for the controller (no task here drives it) ----
    void StartKindRun() override { StartUnitWithRestore(); }
    void PowerUp(int32_t flag) override {
        CUtlSemaphore guard(this);
        this->PowerUpNotify(flag);
        this->NoteStatusChange(this->GetStatusRecord());
        TakeReportedRecord();
        this->SetReportedOnOff(this->GetOnOff());
        this->NotifyChange();
    }
    void OnCommState(CommState state) override {
        CUtlSemaphore guard(this);
        if (!this->TakeCommRestored(state)) {
            return;
        }
        TakeReportedRecord();
        if (!this->ResumeRunWith([this] { StartUnitWithRestore(); })) {
            ResendUnit();
        }
    }
    void SetStatus22(XrStatus22 block) override {
        CUtlSemaphore guard(this);
        CPntXrAbst::SetStatus22(block);
    }
    void SetPollStatus(XrPollBlock block) override {
        CUtlSemaphore guard(this);
        const XrInnerStatus_t before = this->GetStatusRecord();
        const int32_t side_before = this->GetHeatCoolState();
        const XrErrorPair_t error = DecodeXrError(nullptr, block);
        if (error.kind != 0 && !(error == DecodeXrError(this, this->GetPollBlock()))) {
            this->NotifyEquipMalfunc(error.code);
        }
        const int32_t on_off = this->GetOnOffFromStatus(nullptr, block);
        if (error.kind == 3) {
            TakePollError(error.code);
            this->TakeOnOffChange(on_off);
        } else {
            this->TakeOnOffChange(on_off);
            TakePollError(0);
        }
        CPntXrAbst::SetPollStatus(block);
        const XrInnerStatus_t after = this->GetStatusRecord();
        if (!(after == before)) {
            this->NoteStatusChange(after);
        }
        AfterPollStored(after);
        if (this->m_Config.warning_pair == 1 && !this->IsDataCtrlOff() &&
            (this->m_nWarning[0] != error.kind || this->m_nWarning[1] != error.code)) {
            this->m_nWarning[0] = error.kind;
            this->m_nWarning[1] = error.code;
        }
        const int32_t side_after = this->GetHeatCoolState();
        if (side_after != side_before) {
            m_Shift.OnSideChange(*this, side_before, side_after);
        }
    }
    void OnEmgStop(int32_t active) override {
        CUtlSemaphore guard(this);
        if (this->IsInhibited() == 1) {
            return;
        }
        if (active == 1) {
            const OpSource_t source = OwnSource(kSrcEmgStop);
            this->RequestOnOffFrom(0, 0, &source);
            ArmPointTimer(this->m_nEmgStopTimer);
            return;
        }
        StopPointTimer(this->m_nEmgStopTimer);
        this->SendRefreshFrame();
    }
    void OnTimer(int32_t id) override {
        CUtlSemaphore guard(this);
        if (this->RepeatEmgStopOff(id)) {
            return;
        }
        if (COnOffWatch::TakeTimer(*this, id, [this] {
                return this->GetOnOffFromStatus(this, this->GetPollBlock());
            })) {
            return;
        }
        this->OnOverRunningTimer(id);
    }
    int32_t GetAlarmSetting(int32_t bit) override {
        CUtlSemaphore guard(this);
        if (this->IsInhibited() == 1) {
            return 0;
        }
        if (bit == 8192) {
            return this->m_PCom.equipment_value;
        }
        return this->GetOnOffAlarmSetting(bit);
    }
    void StoreRestoreState() override {
        CUtlSemaphore guard(this);
        const XrInnerStatus_t status = this->GetStatusRecord();
        XrInnerOperation_t& s = this->m_StoredOp;
        StoreReportedOperation(s, this->GetOnOffFromStatus(nullptr, this->GetPollBlock()),
                               this->IsPollValid() != 0, status, status.rkk);
        s.keep_values_given = 0;
        s.direction_given = 0;
        s.fan_step_given = 0;
    }
    void StoreRestoreOperation(const XrInnerOperation_t& operation) override {
        CUtlSemaphore guard(this);
        if (this->IsInhibited() == 1 || this->m_Wat.restore_mode != 1) {
            return;
        }
        XrInnerOperation_t& r = this->m_RestoreOp;
        const XrInnerOperation_t& o = operation;
        TakeGiven(o.on_off_given, o.on_off, r.on_off_given, r.on_off);
        TakeGiven(o.mode_given, o.mode, r.mode_given, r.mode);
        TakeGiven(o.set_point_given, o.set_point, r.set_point_given, r.set_point);
        for (int32_t k = 0; k < 3; ++k) {
            TakeGiven(o.rkk_given[k], o.rkk_value[k], r.rkk_given[k], r.rkk_value[k]);
        }
        if (o.keep_values_given == 1) {
            r.keep_values_given = 1;
        }
        this->SetRestoreRequest(1);
    }
    void SetRestoreState(int32_t on) override { this->TakeRestoreOnOff(on); }
    int32_t SetOperationLock(int32_t value) override {
        CUtlSemaphore guard(this);
        if (value == 1) {
            this->m_nOperationLock = 1;
            LockUnit();
            return 1;
        }
        if (value == 2) {
            this->m_nOperationLock = 2;
            m_Shift.Reset();
            m_Shift.Start(*this);
            return 1;
        }
        return 0;
    }
    void ReleaseOperationLock(int32_t value) override {
        CUtlSemaphore guard(this);
        if (value == 1) {
            this->m_nOperationLock = 0;
            UnlockUnit();
        } else if (value == 2) {
            // The lock goes first, so that the base goes out unshifted.
            this->m_nOperationLock = 0;
            m_Shift.Release(*this);
        }
    }
    void ShiftSetPoint(int32_t step, int32_t upper, int32_t lower) override {
        CUtlSemaphore guard(this);
        m_Shift.Shift(*this, step, upper, lower);
    }
    void RequestOperation(const XrInnerOperation_t& operation, const OpSource_t& source) override {
        CUtlSemaphore guard(this);
        this->RequestVentStyleOperation(operation, source, true);
    }
    void RequestOperationDefault(const XrInnerOperation_t& operation) override {
        CUtlSemaphore guard(this);
        RequestOperation(operation, OpSource_t{});
    }
    void Operate(const XrInnerOperation_t& operation, const OpSource_t& source) override {
        CUtlSemaphore guard(this);
        if (!this->IsOperable(nullptr)) {
            return;
        }
        XrInnerOperation_t op = operation;
        m_Shift.Adjust(*this, op);
        const bool rkk_changed = this->TakeGivenRkk(op);
        AdjustOperation(op);
        if (GivesXrUnitFrame(op)) {
            this->SendOperationFrame(op);
        }
        if (rkk_changed) {
            this->NoteStatusChange(this->GetStatusRecord());
        }
        this->RememberCommandSource(op, source);
    }
    void OperateDefault(const XrInnerOperation_t& operation) override {
        CUtlSemaphore guard(this);
        Operate(operation, OpSource_t{});
    }

protected:
    virtual void LockUnit() { this->LockOff(1); }
    virtual void UnlockUnit() {}
    virtual void ResendUnit() = 0;
    virtual void AdjustOperation(XrInnerOperation_t& /*operation*/) {}
    virtual void TakeReportedRecord() {}
    virtual void AfterPollStored(const XrInnerStatus_t& /*status*/) {}
    // The error code of a polled status, as the indoor unit takes it.
    virtual void TakePollError(int32_t code) { this->SetErrorFromPoll(code); }

    // The indoor-type units' start with the pending restore
    // (CPntXrInner::StartWithRestore), with the form's resend (ResendUnit)
    // and no setting.
    void StartUnitWithRestore() {
        this->StartWithRestore([this] { ResendUnit(); }, [] {});
    }

    // The after-load step of the Local and Proxy forms: the daily-data
    // check, the registration by the kind's add rule (refused: the form's line,
    // false), the restore operation's RKK items from the stored operation,
    // the RKK record, and the restore by the Wat restore mode.
    bool RegisterWithRestore() {
        this->CheckDailyDataTime();
        if (!this->AddToManager()) {
            return false;
        }
        for (int32_t k = 0; k < 3; ++k) {
            this->m_RestoreOp.rkk_given[k] = 1;
            this->m_RestoreOp.rkk_value[k] = this->m_StoredOp.rkk_value[k];
        }
        this->LoadRkk();
        const int32_t request =
            ApplyWatRestoreMode(this->m_Wat.restore_mode, this->m_StoredOp, this->m_RestoreOp);
        if (request != kNoRestoreRequest) {
            this->SetRestoreRequest(request);
        }
        return true;
    }

    // The Proxy's execute stage of an on/off: the proxy message to the sub
    // unit in place of the frame; an "on" is also dropped under operation
    // lock 1 as the Local form drops it.
    void ForwardOnOff(int32_t on_off, int32_t sequence, const OpSource_t* source) {
        const OpSource_t given = source != nullptr ? *source : OpSource_t{};
        if (!this->TakesOnOffExec(on_off, sequence, given)) {
            return;
        }
        const int32_t on = on_off == 1 ? 1 : 0;
        PostProxyOnOff(this->m_PCom.mira_no, this->m_PCom.mgmtpt_id, on);
        this->m_nCommandedOnOff = on;
        this->ArmFailureTimer(on_off);
        this->RememberOnOffSource(on_off, given);
    }
    // The Proxy's execute stage of an operation: the adjusted copy goes to
    // the sub unit as a proxy message.
    void ForwardOperation(const XrInnerOperation_t& operation, const OpSource_t& source) {
        if (!this->IsOperable(nullptr)) {
            return;
        }
        XrInnerOperation_t op = operation;
        m_Shift.Adjust(*this, op);
        const bool rkk_changed = this->TakeGivenRkk(op);
        AdjustOperation(op);
        PostProxyXrOperation(this->m_PCom.mira_no, this->m_PCom.mgmtpt_id, op);
        if (rkk_changed) {
            this->NoteStatusChange(this->GetStatusRecord());
        }
        this->RememberCommandSource(op, source);
    }
    CXrUnitShift m_Shift;

private:
    template <class Value>
    static void TakeGiven(uint8_t given, const Value& value, uint8_t& to_given, Value& to) {
        if (given == 1) {
            to_given = 1;
            to = value;
        }
    }
};

// The Remote form of the air-handling unit and the chiller: the
// ventilator-style Remote form (CPntXrUnitRemoteForm) that also stores the
// 22-byte block as it comes and executes operations from the main unit
// with the unit command frame (the kind's own change first,
// AdjustFromMain).
template <class Kind>
class CPntXrShiftRemoteForm : public CPntXrUnitRemoteForm<Kind> {
public:
    // ---- The run time, kept for the controller (no task here drives it) ----
    void SetStatus22(XrStatus22 block) override {
        CUtlSemaphore guard(this);
        CPntXrAbst::SetStatus22(block);
    }
    void OperateDefault(const XrInnerOperation_t& operation) override {
        CUtlSemaphore guard(this);
        if (!this->IsOperable(nullptr)) {
            return;
        }
        XrInnerOperation_t op = operation;
        this->TakeGivenRkk(op);
        AdjustFromMain(op);
        if (GivesXrUnitFrame(op)) {
            this->SendOperationFrame(op);
        }
    }

protected:
    virtual void AdjustFromMain(XrInnerOperation_t& /*operation*/) {}
    // The registration by the kind's add rule (refused: the form's line,
    // false), then the RKK record {2, 1, 1}.
    bool RegisterRemote() {
        if (!this->AddToManager()) {
            return false;
        }
        this->SetRkk(kRkkDefault);
        return true;
    }
};
