// The on/off commands of the indoor-type units' Local forms (indoor unit,
// ventilator, air-handling unit, chiller, desiccant ventilator): the request
// stage checks the point and posts to the operation task, the execute stage
// sends the unit command frame with the on/off item.  Both stages drop an
// "on" during an emergency stop.
//
// The policy says where the kinds differ:
//   - source_operability: the point is asked whether it is operable for the
//     request's source (true) or without a source (false);
//   - on_lock: an "on" under operation lock 1 is refused always (the
//     ventilator-style units), only while the kind's GetOnLockEnable answers
//     0 (the chiller), or taken (the indoor unit);
//   - commands_as_given: false, the watch takes the request as given (only 0
//     and 1 clear its bits) and the commanded on/off is 1 for an "on", else
//     0; true (the indoor unit), any request but an "on" counts as an off for
//     the watch, and the commanded on/off is the request as given.
// A kind with steps of its own around the stages (the indoor unit's
// automatic functions) overrides BeforeOnOffRequest, AfterOnOffRequest and
// AfterOnOffExec; the others leave them empty.
// A kind's Local form derives from CPntXrVentOnOffForm<its base, policy>.
#pragma once

#include <cstdint>
#include <span>

#include "foundation/framework/semaphore.h"
#include "points/core/requests/op_requests.h"
#include "points/kind/comm_change.h"
#include "points/kind/on_off_watch.h"
#include "points/kind/point_timer.h"
#include "points/network/codec/xr_frame_codec.h"
#include "points/network/inner/inner_sources.h"
#include "points/network/inner/inner_unit_records.h"
#include "points/network/unit_common/unit_options.h"

enum class XrOnLockRule : uint8_t {
    kRefused,
    kRefusedWithoutEnable,
    kTaken,
};

struct XrVentOnOffPolicy {
    bool source_operability = true;
    XrOnLockRule on_lock = XrOnLockRule::kRefused;
    bool commands_as_given = false;
};

template <class Base, XrVentOnOffPolicy Policy = XrVentOnOffPolicy{}>
class CPntXrVentOnOffForm : public Base {
public:
    // ---- The run time, kept for the controller (no task here drives it) ----
    void RequestOnOff(int32_t on_off, int32_t code) override {
        CUtlSemaphore guard(this);
        const OpSource_t source;
        RequestOnOffFrom(on_off, code, &source);
    }
    void RequestOnOffFrom(int32_t on_off, int32_t code, const OpSource_t* source) override {
        CUtlSemaphore guard(this);
        const OpSource_t given = source != nullptr ? *source : OpSource_t{};
        if (PostOnOffRequest(on_off, code, given)) {
            AfterOnOffRequest(on_off, given);
        }
    }
    void ExecOnOff(int32_t on_off, int32_t sequence) override {
        CUtlSemaphore guard(this);
        const OpSource_t source;
        ExecOnOffFrom(on_off, sequence, &source);
    }
    void ExecOnOffFrom(int32_t on_off, int32_t sequence, const OpSource_t* source) override {
        CUtlSemaphore guard(this);
        const OpSource_t given = source != nullptr ? *source : OpSource_t{};
        if (!TakesOnOffExec(on_off, sequence, given)) {
            return;
        }
        const int32_t commanded = Policy.commands_as_given ? on_off : (on_off == 1 ? 1 : 0);
        if (this->IsInhibited() != 1 && this->SendUnitFrame(FillOnOff, commanded) != 0) {
            return;
        }
        this->m_nCommandedOnOff = commanded;
        this->ArmFailureTimer(commanded);
        this->RememberOnOffSource(on_off, given);
        AfterOnOffExec();
    }

protected:
    // The kind's lock enable, read only with the kRefusedWithoutEnable rule.
    virtual int32_t GetOnLockEnable() { return 0; }
    // The kind's own steps: before a request's checks (whether or not it is
    // posted), after a posted request of RequestOnOffFrom, after an executed
    // on/off.
    virtual void BeforeOnOffRequest(int32_t /*on_off*/) {}
    virtual void AfterOnOffRequest(int32_t /*on_off*/, const OpSource_t& /*source*/) {}
    virtual void AfterOnOffExec() {}

    // The request stage without AfterOnOffRequest; true when the request
    // was posted.
    bool PostOnOffRequest(int32_t on_off, int32_t code, const OpSource_t& source) {
        CUtlSemaphore guard(this);
        BeforeOnOffRequest(on_off);
        if (!IsOperableFor(source) || !this->CheckInterlock(this->m_Wat) || RefusesOn(on_off)) {
            return false;
        }
        const int32_t watched = Policy.commands_as_given ? (on_off == 1 ? 1 : 0) : on_off;
        COnOffWatch::TakeRequest(*this, watched);
        ReqPointOnOff(this->m_PCom.mgmtpt_id, source, on_off, code, this->NextRequestSeq());
        return true;
    }
    // Whether the execute stage takes the on/off: the current request
    // sequence, an operable point, a passing interlock and an "on" not
    // refused.
    bool TakesOnOffExec(int32_t on_off, int32_t sequence, const OpSource_t& source) {
        return sequence == this->GetRequestSeq() && IsOperableFor(source) &&
               this->CheckInterlock(this->m_Wat) && !RefusesOn(on_off);
    }

    // The emergency stop of the indoor unit, the ventilator and the
    // desiccant ventilator: nothing while inhibited; an active stop requests
    // off and arms the emergency-stop timer, which repeats the off while the
    // stop holds; its release stops the timer and sends the unit command
    // frame again with communication normal.
    void HoldOffDuringEmgStop(int32_t active) {
        CUtlSemaphore guard(this);
        if (this->IsInhibited() == 1) {
            return;
        }
        if (active == 1) {
            RequestEmgStopOff();
            return;
        }
        StopPointTimer(this->m_nEmgStopTimer);
        if (this->IsCommNormal()) {
            this->SendRefreshFrame();
        }
    }
    // The emergency-stop timer's expiry: off again, then the timer anew.
    // False for another timer.
    bool RepeatEmgStopOff(int32_t id) {
        CUtlSemaphore guard(this);
        if (!IsPointTimer(this->m_nEmgStopTimer, id)) {
            return false;
        }
        StopPointTimer(this->m_nEmgStopTimer);
        RequestEmgStopOff();
        return true;
    }
    // The request stage of an operation: for an operable point, the RKK
    // record's prohibitions (unless the source's flag is 1), the request to
    // the operation task, then a given on/off 1 or 0 as an on/off request.
    // With `setback_off` a given on/off 2 (setback) requests off while the
    // setback option is set.
    void RequestVentStyleOperation(const XrInnerOperation_t& operation, const OpSource_t& source,
                                   bool setback_off) {
        CUtlSemaphore guard(this);
        if (!this->IsOperable(nullptr)) {
            return;
        }
        XrInnerOperation_t op = operation;
        if (source.flag != 1) {
            this->ApplyRkkToOperation(op);
        }
        ReqXrOperation(GetOperationTask(), this->m_PCom.mgmtpt_id, op, source);
        if (op.on_off_given != 1) {
            return;
        }
        if (op.on_off == 1) {
            RequestOnOffFrom(1, 0, &source);
        } else if (op.on_off == 0 || (setback_off && op.on_off == 2 && XrOptionSetback())) {
            RequestOnOffFrom(0, 0, &source);
        }
    }
    // The communication state, stored; true when it is 1, after what a unit
    // whose communication came back reports (TakeCommReturn, then the stored
    // on/off and the status record), so that the kind's run goes on.
    bool TakeCommRestored(CommState state) {
        CUtlSemaphore guard(this);
        if (!TakeCommReturn(*this, state, CommRepeat::kReportedAgain)) {
            return false;
        }
        this->ReportOnOffChange(this->GetOnOffFromStatus(this, this->GetPollBlock()));
        this->NoteStatusChange(this->GetStatusRecord());
        return true;
    }
    // Operation lock 1 requests off (source 7) and answers 1; any other
    // lock answers 0.
    int32_t LockOff(int32_t value) {
        CUtlSemaphore guard(this);
        if (value != 1) {
            return 0;
        }
        const OpSource_t source = OwnSource(kSrcShift);
        RequestOnOffFrom(0, 0, &source);
        return 1;
    }

private:
    void RequestEmgStopOff() {
        const OpSource_t source = OwnSource(kSrcEmgStop);
        RequestOnOffFrom(0, 0, &source);
        ArmPointTimer(this->m_nEmgStopTimer);
    }
    static void FillOnOff(std::span<uint8_t, 27> frame, int32_t on) { EncodeXrOnOff(frame, on); }

    bool IsOperableFor(const OpSource_t& source) {
        return Policy.source_operability ? this->IsOperable(&source) : this->IsOperable(nullptr);
    }
    // An "on" during an emergency stop, or under operation lock 1 as the
    // policy says.
    bool RefusesOn(int32_t on_off) {
        if (on_off != 1) {
            return false;
        }
        if (this->IsEmgStopActive()) {
            return true;
        }
        if (Policy.on_lock == XrOnLockRule::kTaken || this->GetOperationLock() != 1) {
            return false;
        }
        return Policy.on_lock == XrOnLockRule::kRefused || GetOnLockEnable() == 0;
    }
};
