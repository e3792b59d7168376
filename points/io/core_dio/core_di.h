// The controller's own digital input (type code 4): a contact wired to the
// controller.  The kind keeps the run counters, the polarity, the input use
// and the input value; its forms are the Local point of a contact of the
// main unit ("Di"), the Proxy point of a contact that a sub unit serves
// ("Di-P", built on the Local form) and the Remote point on that sub unit
// ("Di-R").  Every operation holds the point's lock.
#pragma once

#include <cstdint>

#include "points/kind/core_proxy_form.h"
#include "points/kind/counting_form.h"
#include "points/kind/on_off_kind.h"

// The input's own values of its record, one line each.
struct CoreDiValues_t {
    int32_t polarity = 1;   // 1: on when the contact reads 1; 0: on when it reads 0
    int32_t input_use = 0;  // 0 on/off, 1 passive, 3 error input; others act as 0
};

inline constexpr int32_t kInputUsePassive = 1;
inline constexpr int32_t kInputUseError = 3;

class CPntCoreDi : public CPntOnOffKind<CoreDiValues_t> {
public:
    // The family's operation: the contact level the driver (or the sub
    // unit) reports.
    virtual void SetInputValue(int32_t level) = 0;

    int32_t GetInputUse();
    int32_t GetPolarity();
    // Local and Proxy: the on/off state after polarity (2 not yet known);
    // Remote: the contact level as reported.
    int32_t GetInputValue();

    // ---- The load path, which this program runs ----
    int32_t GetType() override;

protected:
    CPntCoreDi() = default;

    int32_t m_nInputValue = 2;
};

class CPntCoreDiLocal : public CPntCountingForm<CPntCoreDi> {
public:
    CPntCoreDiLocal() = default;

    // ---- The load path, which this program runs ----
    RunStart GetRunStart() override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    void PowerUp(int32_t flag) override;
    int32_t GetOnOff() override;
    void RefreshState() override;
    int32_t GetAlarmSetting(int32_t bit) override;
    void OnTimer(int32_t id) override;
    void OnIoCommState(CommState state) override;
    void SetInputValue(int32_t level) override;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;
};

class CPntCoreDiProxy : public CPntCoreProxyForm<CPntCoreDiLocal> {
public:
    CPntCoreDiProxy() = default;

    // ---- The run time, kept for the controller (no task here drives it) ----
    void OnUnitLinkRestored() override;
    void OnRemoteOnOff(int32_t value) override;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;
};

class CPntCoreDiRemote : public CPntOnOffRemoteForm<CPntCoreDi> {
public:
    CPntCoreDiRemote();

    // ---- The run time, kept for the controller (no task here drives it) ----
    int32_t GetOnOff() override;
    // The contact level as reported.
    void SetInputValue(int32_t level) override { TakeRemoteValue(level); }

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    int32_t& RemoteValue() override { return m_nInputValue; }
};

// The point of that identifier when it is a controller digital input, else
// null.
CPntCoreDi* FindCoreDiById(int32_t id);

// The digital-input driver's registration message of a Remote input:
// {1, port-no (its low 16 bits), 0}.
inline constexpr int32_t kDiDriverRegisterSize = 12;
