// The on/off execute stage and the emergency stop of the indoor-type units'
// Proxy forms (indoor unit, ventilator, air-handling unit, chiller), over
// their link to the sub unit (CPntLinkedProxyForm):
//   - ExecOnOffFrom: for the current request sequence, an operable point
//     and a passing interlock (an "on" during an emergency stop dropped),
//     the on/off goes to the sub unit as proxy message 101; the commanded
//     on/off, the answer-back timer and the source memory follow as in the
//     Local form;
//   - OnEmgStop: unless inhibited or data control is off, an active stop
//     sets the commanded on/off to 0 and remembers an off of the emergency
//     stop; its release makes the commanded on/off unknown (2).
// A kind's Proxy form derives from CPntXrUnitProxyCommands<its Local form>.
#pragma once

#include <cstdint>

#include "foundation/framework/semaphore.h"
#include "points/core/requests/proxy_messages.h"
#include "points/kind/linked_proxy_form.h"
#include "points/network/inner/inner_sources.h"

template <class Local>
class CPntXrUnitProxyCommands : public CPntLinkedProxyForm<Local, ProxyCommVia::kCommState> {
public:
    // ---- The run time, kept for the controller (no task here drives it) ----
    void ExecOnOffFrom(int32_t on_off, int32_t sequence, const OpSource_t* source) override {
        CUtlSemaphore guard(this);
        const OpSource_t given = source != nullptr ? *source : OpSource_t{};
        if (sequence != this->GetRequestSeq() || !this->IsOperable(&given) ||
            !this->CheckInterlock(this->m_Wat) || (this->IsEmgStopActive() && on_off == 1)) {
            return;
        }
        PostProxyOnOff(this->m_PCom.mira_no, this->m_PCom.mgmtpt_id, on_off);
        this->m_nCommandedOnOff = on_off;
        this->ArmFailureTimer(on_off);
        this->RememberOnOffSource(on_off, given);
    }
    void OnEmgStop(int32_t active) override {
        CUtlSemaphore guard(this);
        if (this->IsInhibited() == 1 || this->IsDataCtrlOff()) {
            return;
        }
        if (active == 1) {
            this->m_nCommandedOnOff = 0;
            this->RememberOnOffSource(0, OwnSource(kSrcEmgStop));
        } else {
            this->m_nCommandedOnOff = 2;
        }
    }
};
