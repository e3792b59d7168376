// The controller's own pulse input (type code 5): a meter contact on one of
// the controller's pulse ports.  The port's pulse total lives in the
// battery-backed RAM value slot numbered by the point's port-no; the point
// derives its count from it with the divisor of its "PiCom" settings,
// keeps four dated pulse entries and, with its trend flag, a trend ring of
// counts.  Forms: the Local point ("Pi"), the Proxy point of a sub unit's
// port ("Pi-P", built on the Local form) and the Remote point on that sub
// unit ("Pi-R", which keeps neither entries nor ring).  Every operation
// holds the point's lock; the value slots have the RAM image's own mutex.
#pragma once

#include <cstdint>

#include "points/kind/core_proxy_form.h"
#include "points/kind/pulse_point.h"
#include "points/kind/record_point.h"

// A count that the sub unit reports to a Proxy point; kind 1 carries the
// count.
struct PiCountRecord_t {
    int32_t kind = 0;
    int32_t count = 0;
};

// The proxy message of a Proxy point's preset: the point's identifier as
// its value and the count at byte 16.
inline constexpr int32_t kProxyMsgPresetCount = 108;

class CPntCorePi : public CPntPulsePoint<CPntRecordPoint> {
public:
    // Added operations of the pulse kinds.
    virtual int32_t IsCountValid();
    // Stores the count when it differs.
    virtual void SetCount(int32_t count);
    // Sets the count and the port's total to match (the forms' rules).
    virtual void PresetCount(int32_t count) = 0;
    // Proxy only: a count reported by the sub unit.
    virtual void OnRemoteCount(const PiCountRecord_t& record);

    int32_t GetRestoreTimerId();

    // After loading: clears a newest pulse entry dated more than 600
    // seconds after now.
    void CheckPulseDataTime(int32_t now);

    // ---- The load path, which this program runs ----
    int32_t GetType() override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    // A pulse point keeps no run time, and no trend or daily report is
    // handed over in this system.
    void OnCycle(int32_t arg) override;
    void AddRunTime(int32_t seconds) override;
    void SaveTrend() override;
    void ReportDailyData() override;
    void ReportCurrentOnOff() override;

protected:
    CPntCorePi() = default;

    // The port's value slot (a port-no outside 0..31 has none: stores are
    // ignored and loads give 0).
    uint64_t LoadTotal();
    void StoreTotal(uint64_t total);
    // The count restore: the slot's total divided by the divisor.
    void RestoreCount();
    // The periodic restore timer fired: it stays armed; true when `id` is it.
    bool IsRestoreTimer(int32_t id);

    // ---- The load path, which this program runs ----
    RecordParts Parts() override;
    // Refuses a divisor below 1: the count restore and a Remote
    // registration divide by it.
    bool AcceptRecord() override;

    int32_t m_nRestoreTimer = -1;
};

class CPntCorePiLocal : public CPntCorePi {
public:
    CPntCorePiLocal() = default;

    // ---- The load path, which this program runs ----
    RunStart GetRunStart() override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    void PowerUp(int32_t flag) override;
    void AddTrendSample(int32_t time) override;
    void CloseDailyData(int32_t time, int32_t flag) override;
    void RefreshState() override;
    void OnTimer(int32_t id) override;
    void OnIoCommState(CommState state) override;
    void PresetCount(int32_t count) override;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;
};

class CPntCorePiProxy : public CPntCoreProxyForm<CPntCorePiLocal> {
public:
    CPntCorePiProxy() = default;

    // ---- The run time, kept for the controller (no task here drives it) ----
    void OnUnitLinkRestored() override;
    // Asks the sub unit for the preset; the count follows when the sub unit
    // reports it back.
    void PresetCount(int32_t count) override;
    void OnRemoteCount(const PiCountRecord_t& record) override;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;
};

class CPntCorePiRemote : public CPntCorePi {
public:
    CPntCorePiRemote() = default;

    // ---- The load path, which this program runs ----
    RunStart GetRunStart() override { return RunStart::kNone; }

    // ---- The run time, kept for the controller (no task here drives it) ----
    void PowerUp(int32_t flag) override;
    // The Remote keeps no pulse entries.
    void CloseDailyData(int32_t time, int32_t flag) override;
    void OnTimer(int32_t id) override;
    void PresetCount(int32_t count) override;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    // With a power-down save (periodic 0) the record's count is stored as
    // the port's total first; then the total gives the count.
    bool AfterLoad(int32_t periodic) override;
};
