// The on/off commands of the indoor-type kinds that take them as the
// ventilator does (ventilator, air-handling unit, chiller), for their Local
// and Proxy forms:
//   - the request stage: nothing unless the point is operable and the
//     interlock passes; an "on" is also dropped during an emergency stop
//     and while the kind refuses it under operation lock 1.  Otherwise the
//     answer-back timer goes idle, the illegal-change watch 0, an "off"
//     clears status bits 16 and 4 and an "on" bits 32 and 8, and the request
//     is posted to the operation task;
//   - the execute stage: dropped unless the sequence is current, the point
//     operable and the interlock passes, and an "on" under the same
//     refusals; an inhibited unit takes the request as its commanded on/off
//     without a frame, any other sends the unit command frame and takes it
//     only when the send succeeds; then the answer-back timer is armed and
//     the source remembered.
// The two policy switches a kind sets: whether operability is tested with
// the request's source (the ventilator) or without one (the air-handling
// unit, the chiller), and when an "on" is refused under operation lock 1
// (by default whenever operation lock 1 is 1).
// A kind's Local form derives from CPntXrVentOnOffForm<its kind or its
// counting form>, its Remote form from CPntXrVentRemoteOnOffForm<its kind>:
// the sub unit's side requests with the default source when the point is
// operable (an "on" not during an emergency stop), executes with the unit
// command frame (an inhibited unit without one), and holds an emergency
// stop by requesting "off" again each time its timer runs out.
#pragma once

#include <cstdint>

#include "foundation/framework/semaphore.h"
#include "points/core/requests/op_requests.h"
#include "points/io/common/point_timer.h"
#include "points/network/codec/xr_frame_codec.h"
#include "points/network/inner/pnt_xr_inner.h"

template <class Kind>
class CPntXrVentOnOffForm : public Kind {
public:
    void RequestOnOff(int32_t on_off, int32_t code) override {
        CUtlSemaphore guard(this);
        const OpSource_t source;
        this->RequestOnOffFrom(on_off, code, &source);
    }
    void RequestOnOffFrom(int32_t on_off, int32_t code, const OpSource_t* source) override {
        CUtlSemaphore guard(this);
        const OpSource_t given = source != nullptr ? *source : OpSource_t{};
        if (!MayCommand(on_off, given)) {
            return;
        }
        StopPointTimer(this->m_nAnswerBackTimer);
        this->m_nIllegalWatch = 0;
        if (on_off == 0) {
            this->SetStatusBits(kStatusOnFailure | kStatusIllegalOn, 0);
        } else if (on_off == 1) {
            this->SetStatusBits(kStatusOffFailure | kStatusIllegalOff, 0);
        }
        ReqPointOnOff(this->m_PCom.mgmtpt_id, given, on_off, code, this->NextRequestSeq());
    }
    void ExecOnOff(int32_t on_off, int32_t sequence) override {
        CUtlSemaphore guard(this);
        const OpSource_t source;
        this->ExecOnOffFrom(on_off, sequence, &source);
    }
    void ExecOnOffFrom(int32_t on_off, int32_t sequence, const OpSource_t* source) override {
        CUtlSemaphore guard(this);
        const OpSource_t given = source != nullptr ? *source : OpSource_t{};
        if (sequence != this->GetRequestSeq() || !MayCommand(on_off, given)) {
            return;
        }
        if (this->IsInhibited() != 1) {
            if (this->SendUnitFrame(FillOnOff, on_off) != 0) {
                return;
            }
        }
        this->m_nCommandedOnOff = on_off == 1 ? 1 : 0;
        this->ArmFailureTimer(on_off);
        this->RememberOnOffSource(on_off, given);
    }

protected:
    // Whether operability is tested with the request's source.
    virtual bool OnOffTestsSource() { return true; }
    // Whether an "on" is refused under operation lock 1.
    virtual bool RefusesOnUnderLock() { return this->GetOperationLock() == 1; }

    // The checks both stages make.
    bool MayCommand(int32_t on_off, const OpSource_t& source) {
        const bool operable =
            OnOffTestsSource() ? this->IsOperable(&source) : this->IsOperable(nullptr);
        if (!operable || !this->CheckInterlock(this->m_Wat)) {
            return false;
        }
        return on_off != 1 || (!this->IsEmgStopActive() && !RefusesOnUnderLock());
    }

private:
    static void FillOnOff(std::span<uint8_t, 27> frame, int32_t on_off) {
        EncodeXrOnOff(frame, on_off);
    }
};

template <class Kind>
class CPntXrVentRemoteOnOffForm : public Kind {
public:
    void RequestOnOff(int32_t on_off, int32_t code) override {
        CUtlSemaphore guard(this);
        if (!this->IsOperable(nullptr) || (this->IsEmgStopActive() && on_off == 1)) {
            return;
        }
        ReqPointOnOff(this->m_PCom.mgmtpt_id, OpSource_t{}, on_off, code, this->NextRequestSeq());
    }
    void ExecOnOff(int32_t on_off, int32_t sequence) override {
        CUtlSemaphore guard(this);
        if (sequence != this->GetRequestSeq() || !this->IsOperable(nullptr)) {
            return;
        }
        const bool stop = this->IsEmgStopActive();
        if (stop && on_off == 1) {
            return;
        }
        if (this->IsInhibited() == 1 || this->SendUnitFrame(FillOnOff, stop ? 0 : on_off) == 0) {
            this->m_nCommandedOnOff = on_off == 1 ? 1 : 0;
        }
    }
    void OnEmgStop(int32_t active) override {
        CUtlSemaphore guard(this);
        if (this->IsInhibited() == 1) {
            return;
        }
        if (active == 1) {
            this->RequestOnOff(0, 0);
            ArmPointTimer(this->m_nEmgStopTimer);
            return;
        }
        StopPointTimer(this->m_nEmgStopTimer);
        this->SendRefreshFrame();
    }
    void OnTimer(int32_t id) override {
        CUtlSemaphore guard(this);
        if (IsPointTimer(this->m_nEmgStopTimer, id)) {
            StopPointTimer(this->m_nEmgStopTimer);
            this->RequestOnOff(0, 0);
            ArmPointTimer(this->m_nEmgStopTimer);
        }
    }

private:
    static void FillOnOff(std::span<uint8_t, 27> frame, int32_t on_off) {
        EncodeXrOnOff(frame, on_off);
    }
};
