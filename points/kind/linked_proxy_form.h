// The link of a Proxy form to the sub unit that serves its point: the Proxy
// follows the link flag and the communication state that the sub unit
// reports, and hands the communication state that follows to the kind:
// - a lost link of the point's unit (flag 0) takes a communication of 1
//   to 0;
// - a restored link takes it to 1 when the sub unit last reported 1;
// - a state the sub unit reports is kept; a point not yet or no longer
//   communicating (0 or -1) comes up when link and report are both 1, a
//   communicating one goes to the reported state when that is not 1.
// The rules themselves are free functions, so that a kind whose operation
// has another name (the lighting point) follows them too.
//
// A kind's Proxy form derives from CPntLinkedProxyForm<its Local form, via>,
// where the policy `via` names the kind's operation that takes the state:
//   - ProxyCommVia::kCommState: OnCommState (the network units and adaptor
//     points);
//   - ProxyCommVia::kCommValue: OnCommValue (the analog, computed and
//     virtual pulse kinds of the controller).
#pragma once

#include <cstdint>

#include "foundation/framework/semaphore.h"
#include "points/core/mira_point.h"
#include "points/kind/proxy_link.h"

template <class Comm>
void LoseLinkThrough(CProxyLink& link, CMiraPoint& point, int32_t unit, int32_t flag, Comm comm) {
    CUtlSemaphore guard(&point);
    if (link.TakeLoss(point, unit, flag) && point.IsCommNormal()) {
        comm(CommState::kLost);
    }
}

template <class Comm>
void RestoreLinkThrough(CProxyLink& link, CMiraPoint& point, Comm comm) {
    CUtlSemaphore guard(&point);
    link.TakeRestore();
    if (!point.IsCommNormal() && link.GetRemoteState() == CommState::kNormal) {
        comm(CommState::kNormal);
    }
}

template <class Comm>
void TakeRemoteStateThrough(CProxyLink& link, CMiraPoint& point, CommState state, Comm comm) {
    CUtlSemaphore guard(&point);
    link.SetRemoteState(state);
    const CommState current = point.GetCommState();
    if (current == CommState::kLost || current == CommState::kNeverReported) {
        if (link.GetLinkFlag() == 1 && state == CommState::kNormal) {
            comm(CommState::kNormal);
        }
    } else if (current == CommState::kNormal && state != CommState::kNormal) {
        comm(state);
    }
}

enum class ProxyCommVia { kCommState, kCommValue };

template <class Local, ProxyCommVia Via>
class CPntLinkedProxyForm : public Local {
public:
    void OnUnitLinkLost(int32_t unit, int32_t flag) override {
        LoseLinkThrough(m_Link, *this, unit, flag, [this](CommState s) { TakeCommState(s); });
    }
    void OnUnitLinkRestored() override {
        RestoreLinkThrough(m_Link, *this, [this](CommState s) { TakeCommState(s); });
    }
    // The remote's state as its message carries it.
    void OnRemoteState(int32_t state) override {
        TakeRemoteStateThrough(m_Link, *this, CommStateFromNumber(state),
                               [this](CommState s) { TakeCommState(s); });
    }
    int32_t GetLinkFlag() {
        CUtlSemaphore guard(this);
        return m_Link.GetLinkFlag();
    }
    CommState GetRemoteState() {
        CUtlSemaphore guard(this);
        return m_Link.GetRemoteState();
    }

protected:
    CProxyLink m_Link;

private:
    void TakeCommState(CommState state) {
        if constexpr (Via == ProxyCommVia::kCommState) {
            this->OnCommState(state);
        } else {
            this->OnCommValue(state);
        }
    }
};
