// The controller's own analog output (type code 11): a requested
// engineering value goes to the analog I/O task as a raw count; the raw
// count the driver reports back gives the output's engineering value.  The
// output to restore after a restart is kept in the record as the saved
// value.  Forms: the Local output ("Ao"), the Proxy output of a sub unit's
// channel ("Ao-P", built on the Local form) and the Remote output on that
// sub unit ("Ao-R").  Commands have two stages: RequestOutput checks the
// point and posts an operation request; DriveOutput, which the operation
// task calls back, sends the raw count (or, for a Proxy, asks the sub unit
// to).  Every operation holds the point's lock.
#pragma once

#include <cstdint>

#include "points/io/core_ai/analog_point.h"
#include "points/kind/linked_proxy_form.h"

// The raw count of an output before the driver reported one.
inline constexpr int32_t kAoNoRawCount = 1000000;
// The saved value of an output with nothing to restore.
inline constexpr float kAoNoSavedValue = 1e5f;

// The kind's own values in the record: the saved value (2 decimals).
struct AoSaved_t {
    float saved = 0.0f;
};

class CPntCoreAo : public CPntAnalog {
public:
    // Posts the value to the operation task (request kind 8) when the
    // output is operable.
    virtual void RequestOutput(float value);
    // Sends the raw count of the value to the analog I/O task (the channel
    // is the port-no) when the output is operable.
    virtual void DriveOutput(float value);
    // With restore setting 1 the value is the one to restore at the start.
    virtual void SetRestoreValue(float value);

    // The raw count, kAoNoRawCount while none was reported.
    int32_t GetRawValue();
    // Keeps the value as the current value once a raw count exists.
    void SetCurrentValue(float value);

    // The restore request: -1 nothing to restore, 0 none, 1 restore.
    int32_t GetRestoreRequest();
    AoCom_t GetAoCom();
    float GetCurrentValue();
    float GetSavedValue();
    float GetRestoreValue();

    // ---- The load path, which this program runs ----
    int32_t GetType() override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    // Kind 1024: the engineering value, 1 while the communication state is
    // 1 and the error code 0; any other kind 0.0 and 0.
    int32_t GetValue(int32_t kind, float& value) override;
    // AoRawToValue of the raw count (of 0 while none was reported).
    float GetEngValue() override;
    void OnErrorValue(int32_t code) override;

protected:
    CPntCoreAo();

    // ---- The load path, which this program runs ----
    RecordParts Parts() override;

    AoCom_t m_AoCom;
    int32_t m_nRawCount = kAoNoRawCount;
    AoSaved_t m_Saved;
    float m_fRestore = 0.0f;
    float m_fCurrent;
};

class CPntCoreAoLocal : public CPntCoreAo {
public:
    CPntCoreAoLocal() = default;

    // ---- The run time, kept for the controller (no task here drives it) ----
    void PowerUp(int32_t flag) override;
    void StartKindRun() override;
    void StoreRestoreState() override;
    void OnRawValue(int32_t raw) override;
    void OnCommValue(CommState state) override;
    void SetRestoreValue(float value) override;

protected:
    // Running; a pending restore drives the restore value; the request
    // is then done.
    void StartOutput();

    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;
};

class CPntCoreAoProxy : public CPntLinkedProxyForm<CPntCoreAoLocal, ProxyCommVia::kCommValue> {
public:
    CPntCoreAoProxy() = default;

    // ---- The run time, kept for the controller (no task here drives it) ----
    // Asks the sub unit to output the value (proxy message 107).
    void DriveOutput(float value) override;
    // The error code that the sub unit reports.
    void OnRemoteValue(float code) override;
    void OnRemoteRaw(int32_t raw) override;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
};

class CPntCoreAoRemote : public CPntCoreAo {
public:
    CPntCoreAoRemote() = default;

    // ---- The load path, which this program runs ----
    RunStart GetRunStart() override { return RunStart::kNone; }

    // ---- The run time, kept for the controller (no task here drives it) ----
    void PowerUp(int32_t flag) override;
    void OnRawValue(int32_t raw) override;
    void OnCommValue(CommState state) override;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;
};
