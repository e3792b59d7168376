// The computed digital point (type code 25): an on/off point without a
// contact of its own.  Its state is derived by an evaluation that the
// computed-point task runs for it, from one of two sources chosen by its
// source setting: a pulse point whose amount must rise by at least a set
// rate between two evaluations for the point to be on (setting 1), or an
// entry of the network data store whose reported value makes it on when
// positive (setting 32768).  Otherwise it counts run time, keeps daily data
// and watches over-running like the controller's digital input.  Forms:
// the Local point ("PseudoDi"), the Proxy point of a sub unit's point
// ("PseudoDi-P", built on the Local form) and the Remote point on that sub
// unit ("PseudoDi-R").  Every operation holds the point's lock.
#pragma once

#include <cstdint>

#include "points/kind/counting_form.h"
#include "points/kind/linked_proxy_form.h"
#include "points/kind/on_off_kind.h"

// The kind's own values of its record, one line each.
struct PseudoDiValues_t {
    int32_t source_id = 0;       // pulse source: the point whose amount is watched
    int32_t source_setting = 0;  // 1 pulse source, 32768 data store, else none
    int32_t suspend = 0;         // data store: not 0, the store is not read
    int32_t vistra_address = 1;  // data store: the entry's address ("vistra-addr")
    int32_t sub_index = 1;       // data store: the entry's sub-record 0..2
    int32_t eval_mode = 0;       // pulse: 1 evaluates the rate; store: 1 keeps the state
    float rate = 0.0f;           // pulse: amount per hour at or above which it is on (1 decimal)
};

inline constexpr int32_t kPseudoDiPulseSource = 1;
inline constexpr int32_t kPseudoDiStoreSource = 32768;

class CPntPseudoDi : public CPntOnOffKind<PseudoDiValues_t> {
public:
    // Added operations of the kind.
    virtual void SetOnOff(int32_t value) = 0;
    virtual void OnCommValue(CommState state) = 0;
    // The evaluation of the point's source (called by the computed-point
    // task).
    virtual void Evaluate();

    int32_t GetState();
    PseudoDiValues_t GetValues();
    int32_t GetLastAmount();
    int32_t GetLastStatus();

    // ---- The load path, which this program runs ----
    int32_t GetType() override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    // The point takes no commands.
    void RequestOnOff(int32_t on_off, int32_t code) override;
    // The common children with port type "07", sub-type 0 and the Vistra
    // address.
    void WriteMgmtPointXml(CNcXmlBuf* buffer) override;

protected:
    CPntPseudoDi() = default;

    // The registration message to the computed-point task: {1, point} for
    // a pulse source, {0, point} for the data store, nothing otherwise.
    void RegisterWithComputedTask();

    void EvaluatePulse();
    void EvaluateStore();

    int32_t m_nLastStatus = 0;
    int32_t m_nLastAmount = -1;
    int32_t m_nState = 2;  // 0 off, 1 on, 2 not yet known
};

class CPntPseudoDiLocal : public CPntCountingForm<CPntPseudoDi> {
public:
    CPntPseudoDiLocal();

    // ---- The run time, kept for the controller (no task here drives it) ----
    void PowerUp(int32_t flag) override;
    int32_t GetOnOff() override;
    void RefreshState() override;
    int32_t GetAlarmSetting(int32_t bit) override;
    void OnTimer(int32_t id) override;
    void SetOnOff(int32_t value) override;
    void OnCommValue(CommState state) override;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;
};

class CPntPseudoDiProxy : public CPntLinkedProxyForm<CPntPseudoDiLocal, ProxyCommVia::kCommValue> {
public:
    CPntPseudoDiProxy() = default;

    // ---- The run time, kept for the controller (no task here drives it) ----
    void OnRemoteOnOff(int32_t value) override;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;
};

class CPntPseudoDiRemote : public CPntOnOffRemoteForm<CPntPseudoDi> {
public:
    CPntPseudoDiRemote();

    // ---- The run time, kept for the controller (no task here drives it) ----
    int32_t GetOnOff() override;
    // The state the sub unit's evaluation gives.
    void SetOnOff(int32_t value) override { TakeRemoteValue(value); }
    void OnCommValue(CommState state) override;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    int32_t& RemoteValue() override { return m_nState; }
};
