// The sub unit's side of the ventilator-style units (ventilator,
// air-handling unit, chiller): the Remote form executes what the main unit
// forwards and only keeps what the unit reports.
//   - PowerUp does nothing and no run time is counted; OnCommState only sets the communication
//   state;
//     a polled status is only stored;
//   - RequestOnOff posts the request with the default source when the point
//     is operable (an "on" during an emergency stop is dropped), and
//     ExecOnOff sends the unit command frame with the on/off item (an
//     inhibited unit only takes it as its commanded on/off);
//   - the emergency stop requests off and holds the unit off with its timer;
//     its release sends the unit command frame again, whatever the
//     communication state;
//   - RequestOperationDefault posts the operation with the default source.
// A kind's Remote form derives from CPntXrUnitRemoteForm<its kind>.
#pragma once

#include <cstdint>
#include <span>

#include "foundation/framework/semaphore.h"
#include "points/core/requests/op_requests.h"
#include "points/kind/point_timer.h"
#include "points/network/codec/xr_frame_codec.h"

template <class Kind>
class CPntXrUnitRemoteForm : public Kind {
public:
    // ---- The load path, which this program runs ----
    RunStart GetRunStart() override { return RunStart::kNone; }

    // ---- The run time, kept for the controller (no task here drives it) ----
    void PowerUp(int32_t /*flag*/) override {}
    void AddRunTime(int32_t /*seconds*/) override {}
    void OnCommState(CommState state) override {
        CUtlSemaphore guard(this);
        this->SetCommState(state);
    }
    void SetPollStatus(XrPollBlock block) override {
        CUtlSemaphore guard(this);
        CPntXrAbst::SetPollStatus(block);
    }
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
            this->m_nCommandedOnOff = on_off;
        }
    }
    void OnEmgStop(int32_t active) override {
        CUtlSemaphore guard(this);
        if (this->IsInhibited() == 1) {
            return;
        }
        if (active == 1) {
            RequestOnOff(0, 0);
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
            RequestOnOff(0, 0);
            ArmPointTimer(this->m_nEmgStopTimer);
        }
    }
    void RequestOperationDefault(const XrInnerOperation_t& operation) override {
        CUtlSemaphore guard(this);
        if (this->IsOperable(nullptr)) {
            ReqXrOperation(GetOperationTask(), this->m_PCom.mgmtpt_id, operation, OpSource_t{});
        }
    }

private:
    static void FillOnOff(std::span<uint8_t, 27> frame, int32_t on) { EncodeXrOnOff(frame, on); }
};
