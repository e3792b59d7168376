// The lighting point (type code 10): a lighting circuit switched through
// the controller's lighting task, optionally dimmable.  The point turns
// on/off requests into switch requests to that task, takes back the switch
// state and dimming value that the task reports, counts run time like the
// digital points, watches for a circuit that does not follow its command
// (on and off failure, and the two "illegal" states) and can restore its
// last state after a restart.  Forms: the Local point ("NLight"), the Proxy
// point of a sub unit's circuit ("NLight-P", built on the Local form) and
// the Remote point on that sub unit ("NLight-R").  Commands have two
// stages: RequestOnOff checks the point and posts an operation request;
// ExecOnOff, which the operation task calls back, sends the switch request
// (or, for a Proxy, asks the sub unit to).  Every operation holds the
// point's lock.
#pragma once

#include <cstdint>

#include "points/io/nlight/nlight_sections.h"
#include "points/kind/counting_form.h"
#include "points/kind/on_off_kind.h"
#include "points/kind/proxy_link.h"

// The record of OnRequest and OnTaskStatus (the "NLightS" layout): {switch
// present, on, value present, dimming value}.
using NLightRequest_t = NLightState_t;

// The kind's own value of its record.
struct NLightValues_t {
    int32_t dimmable = 0;  // read as 1 only when it is 1
};

// The proxy message of a Proxy point's dimming value: the point's
// identifier as its value and the value as the int at byte 16.
inline constexpr int32_t kProxyMsgNLightValue = 12005;

class CPntNLight : public CPntCommandedOnOffKind<NLightValues_t> {
public:
    // Added operations of the kind.
    virtual void OnRequest(const NLightRequest_t& request, int32_t code);
    virtual void RequestValue(int32_t value);
    virtual void DriveValue(int32_t value);
    virtual void OnTaskStatus(const NLightRequest_t& status);
    virtual void ReportCommFailure(int32_t flag);
    virtual void SetCommFailure(int32_t flag);

    void SetStatusReceived();

    int32_t GetSwitchState();
    int32_t GetRequestedState();
    int32_t GetDimmable();
    int32_t GetDimmingValue();
    int32_t GetStatusReceived();
    NLightState_t GetSavedState();
    NLightState_t GetRestoreFields();
    // The restore request: -1 nothing to restore, 0 none, 1 restore.
    int32_t GetRestoreRequest();
    Wat_t GetWat();
    int32_t GetResponseTimerId();
    int32_t GetResponseWindow();

    // ---- The load path, which this program runs ----
    int32_t GetType() override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    void OnTimer(int32_t id) override;

protected:
    CPntNLight() = default;

    int32_t Address() const { return m_PCom.port_no; }
    bool IsDimmable() const { return m_Values.dimmable == 1; }
    // Local and Remote: the switch request to the lighting task, which must
    // exist; the requested state follows.
    void SendSwitch(int32_t on);
    // The add-point request of a Local or Remote point; a refused one
    // prints its line, and loading goes on.
    void AddToLightingTask();

    // ---- The load path, which this program runs ----
    // The kind's parts with its saved state ("S").
    RecordParts Parts() override;
    // Only 1 is kept as dimmable.
    bool AcceptRecord() override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    int32_t DrivenOnOff() override { return m_nSwitchState; }

    NLightState_t m_Saved;
    NLightState_t m_Restore;  // {restore-switch flag, state, restore-value flag, value}
    int32_t m_nStatusReceived = 0;
    int32_t m_nDimmingValue = 0;
    int32_t m_nSwitchState = 2;
};

class CPntNLightLocal : public CPntCountingForm<CPntNLight> {
public:
    CPntNLightLocal() = default;

    // ---- The run time, kept for the controller (no task here drives it) ----
    void PowerUp(int32_t flag) override;
    void RequestOnOff(int32_t on_off, int32_t code) override;
    void StartKindRun() override;
    void StoreRestoreState() override;
    void SetRestoreState(int32_t on) override;
    void OnEmgStop(int32_t active) override;
    void ExecOnOff(int32_t on_off, int32_t sequence) override;
    void RefreshState() override;
    int32_t GetAlarmSetting(int32_t bit) override;
    void OnTimer(int32_t id) override;
    int32_t SetOperationLock(int32_t value) override;
    void DriveValue(int32_t value) override;
    void OnTaskStatus(const NLightRequest_t& status) override;
    void SetCommFailure(int32_t flag) override;

protected:
    // The restore request of the restore mode, after the load.
    void RequestRestoreByMode();
    // The last stage of an execution that passed its checks.
    virtual void SwitchCircuit(int32_t on);
    // Running, the pending restore, then the request is done.
    void StartPoint();
    // A switch report: the new switch state, its counting and watches.
    void TakeSwitchReport(int32_t state);

    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;
};

class CPntNLightProxy : public CPntNLightLocal {
public:
    CPntNLightProxy() = default;

    int32_t GetLinkFlag();

    // ---- The run time, kept for the controller (no task here drives it) ----
    void OnEmgStop(int32_t active) override;
    void OnUnitLinkLost(int32_t unit, int32_t flag) override;
    void OnUnitLinkRestored() override;
    void OnRemoteState(int32_t state) override;
    // Asks the sub unit for the dimming value (proxy message 12005).
    void DriveValue(int32_t value) override;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    // Asks the sub unit to switch (proxy message 101).
    void SwitchCircuit(int32_t on) override;

    CProxyLink m_Link;
};

class CPntNLightRemote : public CPntNLight {
public:
    CPntNLightRemote() = default;

    // ---- The load path, which this program runs ----
    RunStart GetRunStart() override { return RunStart::kNone; }

    // ---- The run time, kept for the controller (no task here drives it) ----
    void PowerUp(int32_t flag) override;
    void RequestOnOff(int32_t on_off, int32_t code) override;
    void AddRunTime(int32_t seconds) override;
    void OnEmgStop(int32_t active) override;
    void ExecOnOff(int32_t on_off, int32_t sequence) override;
    void DriveValue(int32_t value) override;
    void OnTaskStatus(const NLightRequest_t& status) override;
    void SetCommFailure(int32_t flag) override;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;
};
