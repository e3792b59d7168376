// The binary output with read-back of the field-bus and BACnet digital
// points, on top of the binary input: on/off requests and their execution,
// the answer-back watch (on and off failures, illegal changes), repeat
// output, emergency stop, the operation locks of the sub-types that follow
// them (4 and 5), and the restore of the output state at start.  The
// family says how an executed command reaches the device (DriveOutput).
//
// Timers, in the order OnTimer tries them: emergency stop, answer-back
// (response), over-running, repeat, lock.  The emergency-stop, repeat and
// lock timers are periodic: they keep their id when they fire.
#pragma once

#include <cstdint>

#include "foundation/framework/semaphore.h"
#include "points/core/requests/task_requests.h"
#include "points/kind/binary_input.h"
#include "points/kind/on_off_watch.h"

// The output's own values of its record, one line each.
struct BinaryOutValues_t {
    int32_t stored_output = -1;   // -1 none, 0 off, 1 on: the state to restore
    int32_t sub_type = 0;         // 4 and 5 follow the operation locks
    int32_t repeat_output = 0;    // 1: the last request is repeated
    int32_t repeat_period = 180;  // seconds
};

template <class Abst>
class CPntBinaryOutput : public CPntBinaryInput<Abst> {
public:
    int32_t IsOnOffControl() override {
        CUtlSemaphore guard(this);
        return 1;
    }

    void RequestOnOff(int32_t on_off, int32_t code) override {
        CUtlSemaphore guard(this);
        const bool on = on_off == 1;
        const OpSource_t source = Source(on);
        if (!IsOperableBy(source) || !this->CheckInterlock(this->m_Wat) ||
            (on && this->IsEmgStopActive()) || (on && this->GetOperationLock() == 1) ||
            FollowsLocks()) {
            return;
        }
        m_nLastRequested = on ? 1 : 0;
        COnOffWatch::TakeRequest(*this, on ? 1 : 0);
        ReqPointOnOff(this->m_PCom.mgmtpt_id, source, on_off, code, this->NextRequestSeq());
    }

    void ExecOnOff(int32_t on_off, int32_t sequence) override {
        CUtlSemaphore guard(this);
        const bool on = on_off == 1;
        const OpSource_t source = Source(on);
        if (sequence != this->GetRequestSeq() || !IsOperableBy(source) ||
            !this->CheckInterlock(this->m_Wat) || (on && this->IsEmgStopActive())) {
            return;
        }
        if (FollowsLocks()) {
            if (on == IsLocked()) {
                return;
            }
        } else if (on && this->GetOperationLock() == 1) {
            return;
        }
        DriveOutput(on ? 1 : 0);
        this->m_nCommandedOnOff = on ? 1 : 0;
        COnOffWatch::ArmAnswerBack(*this, on ? 1 : 0);
    }

    void OnTimer(int32_t id) override {
        CUtlSemaphore guard(this);
        if (IsPointTimer(m_nEmgStopTimer, id)) {
            this->RequestOnOff(0, 0);
        } else if (COnOffWatch::TakeTimer(*this, id, [this] { return this->m_nInputValue; })) {
            return;
        } else if (IsPointTimer(this->m_nOverRunTimer, id)) {
            this->OnOverRunningTimer(id);
        } else if (IsPointTimer(m_nRepeatTimer, id)) {
            this->RequestOnOff(m_nLastRequested, 0);
        } else if (IsPointTimer(m_nLockTimer, id)) {
            if (!this->IsDataCtrlOff() && this->IsCommNormal()) {
                this->ExecOnOff(IsLocked() ? 0 : 1, this->NextRequestSeq());
            }
        }
    }

    void OnEmgStop(int32_t active) override {
        CUtlSemaphore guard(this);
        if (FollowsLocks()) {
            return;
        }
        if (active == 1) {
            this->RequestOnOff(0, 0);
            ArmPointTimer(m_nEmgStopTimer);
        } else {
            StopPointTimer(m_nEmgStopTimer);
        }
    }

    int32_t SetOperationLock(int32_t value) override {
        CUtlSemaphore guard(this);
        if (value != 1) {
            return 0;
        }
        if (FollowsLocks()) {
            ArmPointTimer(m_nLockTimer);
        } else {
            RequestOffKeepingLast();
        }
        return 1;
    }
    void ReleaseOperationLock(int32_t value) override {
        CUtlSemaphore guard(this);
        if (value == 1 && FollowsLocks()) {
            ArmPointTimer(m_nLockTimer);
        }
    }
    int32_t SetOperationLock2(int32_t value) override {
        CUtlSemaphore guard(this);
        if (value != 1 || !FollowsLocks()) {
            return 0;
        }
        ArmPointTimer(m_nLockTimer);
        return 1;
    }
    void ReleaseOperationLock2(int32_t value) override {
        CUtlSemaphore guard(this);
        SetOperationLock2(value);
    }

    int32_t GetAlarmSetting(int32_t bit) override {
        CUtlSemaphore guard(this);
        return this->GetOnOffAlarmSetting(bit);
    }

    // The restore step as the kind's start.
    void StartKindRun() override { RestoreStep(); }
    // The output state to restore: -1 while no input value is known.
    void StoreRestoreState() override {
        CUtlSemaphore guard(this);
        const int32_t input = this->m_nInputValue;
        m_Out.stored_output = input == 2 ? -1 : (input == 1 ? 1 : 0);
    }
    void SetRestoreState(int32_t on) override {
        CUtlSemaphore guard(this);
        if (this->m_Wat.restore_mode == 1) {
            m_nRestoreTarget = on == 1 ? 1 : 0;
            this->SetRestoreRequest(1);
        }
    }

    virtual void RequestRepeatOutput(int32_t flag, int32_t period) {
        CUtlSemaphore guard(this);
        SetRepeatOutput(flag, period);
    }
    virtual void SetRepeatOutput(int32_t flag, int32_t period) {
        CUtlSemaphore guard(this);
        if (!this->IsOperable(nullptr) ||
            (flag == m_Out.repeat_output && (flag != 1 || period == m_Out.repeat_period))) {
            return;
        }
        m_Out.repeat_output = flag;
        if (flag == 1) {
            m_Out.repeat_period = period;
            ArmPointTimer(m_nRepeatTimer);
        } else {
            StopPointTimer(m_nRepeatTimer);
        }
    }
    virtual int32_t GetRepeatOutput() {
        CUtlSemaphore guard(this);
        return m_Out.repeat_output;
    }
    virtual int32_t GetRepeatPeriod() {
        CUtlSemaphore guard(this);
        return m_Out.repeat_period;
    }

    BinaryOutValues_t GetOutValues() {
        CUtlSemaphore guard(this);
        return m_Out;
    }
    int32_t GetRestoreTarget() {
        CUtlSemaphore guard(this);
        return m_nRestoreTarget;
    }
    int32_t GetRestoreRequest() {
        CUtlSemaphore guard(this);
        return this->m_nRestoreRequest;
    }
    int32_t GetLastRequested() {
        CUtlSemaphore guard(this);
        return m_nLastRequested;
    }
    int32_t GetCommandedOnOff() {
        CUtlSemaphore guard(this);
        return this->m_nCommandedOnOff;
    }
    int32_t GetIllegalWatch() {
        CUtlSemaphore guard(this);
        return this->m_nIllegalWatch;
    }
    // The timers' ids (-1 idle).
    int32_t GetAnswerBackTimerId() {
        CUtlSemaphore guard(this);
        return this->m_nAnswerBackTimer;
    }
    int32_t GetEmgStopTimerId() {
        CUtlSemaphore guard(this);
        return m_nEmgStopTimer;
    }
    int32_t GetRepeatTimerId() {
        CUtlSemaphore guard(this);
        return m_nRepeatTimer;
    }
    int32_t GetLockTimerId() {
        CUtlSemaphore guard(this);
        return m_nLockTimer;
    }

protected:
    CPntBinaryOutput() {
        this->m_nInputValue = 0;
        this->m_nAnswerBackTimer = kTimerIdle;
        this->m_nOverRunTimer = kTimerIdle;
        this->m_nCommandedOnOff = 2;
        this->m_nIllegalWatch = 0;
    }

    // How an executed command reaches the device.
    virtual void DriveOutput(int32_t on) = 0;
    // Whether the request or command of the point's own source may run; a
    // family that asks without a source says so here.
    virtual bool IsOperableBy(const OpSource_t& source) { return this->IsOperable(&source); }

    // After registration: the restore target and request of the restore
    // mode.
    void SetUpRestore() {
        CUtlSemaphore guard(this);
        switch (this->m_Wat.restore_mode) {
            case 0:
                m_nRestoreTarget = m_Out.stored_output == 1 ? 1 : 0;
                this->SetRestoreRequest(m_Out.stored_output == -1 ? -1 : 1);
                break;
            case 1:
            case 4:
                m_nRestoreTarget = -1;
                this->SetRestoreRequest(0);
                break;
            case 2:
                m_nRestoreTarget = 1;
                this->SetRestoreRequest(1);
                break;
            case 3:
                m_nRestoreTarget = 0;
                this->SetRestoreRequest(1);
                break;
            default:
                break;
        }
    }

    // The read-back's status bits: a new on clears the on failure and the
    // illegal on, a new off the off failure and the illegal off; while the
    // illegal-change watch runs, a change against the command is illegal.
    void AfterInput(int32_t value) override {
        if (value == 0 || value == 1) {
            COnOffWatch::TakeObserved(*this, value);
        }
    }
    void ResumeRun() override { RestoreStep(); }
    void AfterCommRestored() override {
        if (FollowsLocks()) {
            ArmPointTimer(m_nLockTimer);
        } else if (this->GetOperationLock() == 1) {
            RequestOffKeepingLast();
        }
    }

    BinaryOutValues_t m_Out;
    int32_t m_nRestoreTarget = -1;
    int32_t m_nLockTimer = kTimerIdle;
    int32_t m_nRepeatTimer = kTimerIdle;
    int32_t m_nLastRequested = 0;
    int32_t m_nEmgStopTimer = kTimerIdle;

private:
    bool FollowsLocks() const { return m_Out.sub_type == 4 || m_Out.sub_type == 5; }
    bool IsLocked() { return this->GetOperationLock() == 1 || this->GetOperationLock2() == 1; }
    // The point's own source; an off under an emergency stop is the stop's.
    OpSource_t Source(bool on) {
        OpSource_t source = kPointRequestSource;
        if (!on && this->IsEmgStopActive()) {
            source.kind = 6;
        }
        return source;
    }
    void RequestOffKeepingLast() {
        const int32_t last = m_nLastRequested;
        this->RequestOnOff(0, 0);
        m_nLastRequested = last;
    }
    // Running; a pending restore of a plain output with an interlock
    // source drives the restore target past the interlock; the request is
    // then done.
    void RestoreStep() {
        this->SetRunState(RunState::kRunning);
        if (this->IsRestorePending() && !FollowsLocks() &&
            (m_nRestoreTarget == 0 || m_nRestoreTarget == 1)) {
            this->SwitchPastInterlock(
                [this] { this->ExecOnOff(m_nRestoreTarget, this->NextRequestSeq()); });
        }
        this->SetRestoreRequest(0);
    }
};
