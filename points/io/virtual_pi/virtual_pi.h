// The virtual pulse point (type code 24): a pulse point without a meter.
// It integrates the electric energy of one outdoor unit of the
// air-conditioner network from the unit's measured current, with a set
// voltage, a fixed three-phase factor (1.732) and power factor (0.92) and
// a constant idle power.  The running total in kilowatt-hours is kept in
// the battery-backed RAM blocks (virtual_pi_blocks.h) so that it survives
// restarts; the pulse count is the total in tenths of a kilowatt-hour.
// Forms: the Local point ("VirtualPi"), the Proxy point of a sub unit's
// point ("VirtualPi-P", built on the Local form) and the Remote point on
// that sub unit ("VirtualPi-R").  Every operation holds the point's lock.
#pragma once

#include <cstdint>

#include "points/io/core_pi/core_pi.h"
#include "points/io/virtual_pi/virtual_pi_blocks.h"
#include "points/kind/linked_proxy_form.h"
#include "points/kind/pulse_counter.h"
#include "points/kind/value_point.h"

// The kind's own values of its record, one line each.
struct VirtualPiValues_t {
    int32_t vistra_address = 1;
    float voltage = 200.0f;   // volts, 3 decimals
    float idle_power = 0.0f;  // kilowatts added whatever the current, 3 decimals
};

// The count of a total: tenths of a kilowatt-hour rounded half up; 0 for a
// negative total or one that is not a number, held at the count's range.
int32_t VirtualPiCountOfTotal(double total);

class CPntVirtualPi : public CPntValuePoint {
public:
    // Added operations of the kind.
    // 1 while the communication is normal.
    virtual int32_t IsCountValid();
    // Stores the count when it differs.
    virtual void SetCount(int32_t count);
    // No effect: the count follows the total.
    virtual void PresetCount(int32_t count);
    virtual void OnCommValue(CommState state);
    // Local and Proxy: finds the outdoor unit by mira-no, port-no and
    // Vistra address.
    virtual void LinkOutdoorUnit();
    // Local and Proxy, once a minute: the minute's energy is added to the
    // total, which is written to the blocks when the count moves.
    virtual void Accumulate();
    // Proxy: a count reported by the sub unit.
    virtual void OnRemoteCount(const PiCountRecord_t& record);

    int32_t GetCount();
    PiCom_t GetPiCom();
    VirtualPiValues_t GetValues();
    double GetTotal();
    PulseData_t GetPulseEntry(int32_t index);
    int32_t GetPulseIndex();
    VirtualPiBlockIds GetBlockIds();

    // The energy of one minute at the current (kilowatt-hours), never
    // negative.
    double PowerPerMinute(float current);

    // ---- The load path, which this program runs ----
    int32_t GetType() override;
    int32_t GetVistraAddress() override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    // The common children with port type "07", sub-type 0 and the Vistra
    // address.
    void WriteMgmtPointXml(CNcXmlBuf* buffer) override;

protected:
    CPntVirtualPi();

    // The total and the count from the blocks.
    void LoadTotal();

    // ---- The load path, which this program runs ----
    RecordParts Parts() override;

    CPulseCounter m_Pulse;
    VirtualPiValues_t m_Values;
    VirtualPiBlockIds m_Blocks;
    double m_dTotal = 0.0;
};

class CPntVirtualPiLocal : public CPntVirtualPi {
public:
    CPntVirtualPiLocal() = default;

    CMiraPoint* GetOutdoorUnit();
    int32_t GetSampleTimerId();
    int32_t GetCurrentValid();
    float GetLastCurrent();

    // ---- The run time, kept for the controller (no task here drives it) ----
    void PowerUp(int32_t flag) override;
    void AddTrendSample(int32_t time) override;
    void CloseDailyData(int32_t time, int32_t flag) override;
    // The sample timer: the current of the linked outdoor unit.
    void OnTimer(int32_t id) override;
    void OnCommValue(CommState state) override;
    void LinkOutdoorUnit() override;
    void Accumulate() override;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;

    int32_t m_nSampleTimer = -1;
    CMiraPoint* m_pOutdoorUnit = nullptr;
    int32_t m_nCurrentValid = 0;
    float m_fCurrent = 0.0f;
};

class CPntVirtualPiProxy
    : public CPntLinkedProxyForm<CPntVirtualPiLocal, ProxyCommVia::kCommValue> {
public:
    CPntVirtualPiProxy() = default;

    // ---- The run time, kept for the controller (no task here drives it) ----
    void OnRemoteCount(const PiCountRecord_t& record) override;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;
};

class CPntVirtualPiRemote : public CPntVirtualPi {
public:
    CPntVirtualPiRemote() = default;

    int32_t GetTimerId();

    // ---- The load path, which this program runs ----
    RunStart GetRunStart() override { return RunStart::kNone; }

    // ---- The run time, kept for the controller (no task here drives it) ----
    void PowerUp(int32_t flag) override;
    // Its timer: no communication until the main unit's point reports.
    void OnTimer(int32_t id) override;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;

    int32_t m_nTimer = -1;
};
