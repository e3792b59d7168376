// The controller's own digital output (type code 3): a contact that the
// controller drives.  The kind keeps the run counters, the stop exemption,
// the output state and the stop-retry timer; its forms are the Local point
// ("Do"), the Proxy point of a sub unit's output ("Do-P", built on the
// Local form) and the Remote point on that sub unit ("Do-R").  Commands
// have two stages: RequestOnOff checks the point and posts an operation
// request; ExecOnOff, which the operation task calls back, drives the
// output (or, for a Proxy, asks the sub unit to).  Every operation holds the
// point's lock.
#pragma once

#include <cstdint>

#include "points/kind/core_proxy_form.h"
#include "points/kind/counting_form.h"
#include "points/kind/on_off_kind.h"

// The output's own value of its record.
struct CoreDoValues_t {
    int32_t stop_exemption = 0;  // 1: ignores emergency stops and start-up reporting
};

class CPntCoreDo : public CPntCommandedOnOffKind<CoreDoValues_t> {
public:
    // The family's operation: the new output state (0 off, 1 on).
    virtual void SetOutputState(int32_t state) = 0;

    int32_t GetOutputState();
    int32_t GetStopExemption();

    // ---- The load path, which this program runs ----
    int32_t GetType() override;

protected:
    CPntCoreDo() = default;

    bool IsExempt() const { return m_Values.stop_exemption == 1; }

    // ---- The load path, which this program runs ----
    // Applies the stop exemption to the restriction setting.
    bool AcceptRecord() override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    int32_t DrivenOnOff() override { return m_nOutputState; }

    int32_t m_nOutputState = 2;
};

class CPntCoreDoLocal : public CPntCountingForm<CPntCoreDo> {
public:
    CPntCoreDoLocal();

    // ---- The load path, which this program runs ----
    RunStart GetRunStart() override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    void PowerUp(int32_t flag) override;
    void RequestOnOff(int32_t on_off, int32_t code) override;
    void OnEmgStop(int32_t active) override;
    void ExecOnOff(int32_t on_off, int32_t sequence) override;
    void RefreshState() override;
    int32_t GetAlarmSetting(int32_t bit) override;
    void OnTimer(int32_t id) override;
    int32_t SetOperationLock(int32_t value) override;
    void SetOutputState(int32_t state) override;

protected:
    // The last stage of an execution that passed its checks.
    virtual void DriveOutput(int32_t on);

    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;
};

class CPntCoreDoProxy : public CPntCoreProxyForm<CPntCoreDoLocal> {
public:
    CPntCoreDoProxy() = default;

    // ---- The run time, kept for the controller (no task here drives it) ----
    void OnEmgStop(int32_t active) override;
    void OnUnitLinkRestored() override;
    void OnRemoteOnOff(int32_t value) override;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    // Asks the sub unit to drive the output (proxy message 101).
    void DriveOutput(int32_t on) override;
};

class CPntCoreDoRemote : public CPntCoreDo {
public:
    CPntCoreDoRemote() = default;

    // ---- The load path, which this program runs ----
    RunStart GetRunStart() override { return RunStart::kNone; }

    // ---- The run time, kept for the controller (no task here drives it) ----
    void PowerUp(int32_t flag) override;
    void RequestOnOff(int32_t on_off, int32_t code) override;
    void AddRunTime(int32_t seconds) override;
    void OnEmgStop(int32_t active) override;
    void ExecOnOff(int32_t on_off, int32_t sequence) override;
    void OnTimer(int32_t id) override;
    void SetOutputState(int32_t state) override;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;
};
