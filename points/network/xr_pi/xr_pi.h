// The network adaptor's pulse input (type code 2): a meter whose adaptor
// reports a six-digit reading in packed BCD and three status flags in an
// 18-byte meter frame.  The point turns the readings into a running count
// that survives the meter's wrap from 999999 to 0 (the count's millions are
// the wrap count, 0..999), keeps four dated pulse entries and, with its
// trend flag, a trend ring of the count.  Forms: the Local point ("XrPi"),
// the Proxy point of a sub unit's port ("XrPi-P", built on the Local form)
// and the Remote point on that sub unit ("XrPi-R").  Every operation holds
// the point's lock.
#pragma once

#include <cstdint>

#include "points/kind/linked_proxy_form.h"
#include "points/kind/pulse_counter.h"
#include "points/network/base/xr_record_point.h"
#include "points/network/xr_link/xr_link_state.h"

inline constexpr int32_t kXrMeterFrameSize = 18;
using XrMeterFrame = XrReport<kXrMeterFrameSize>;

// The reading of bytes 6..8, two BCD digits a byte, high nibble first (a
// nibble above 9 counts with its value).
int32_t DecodeXrMeterReading(XrMeterFrame frame);
// The count after a new reading: the wrap count steps down on a jump of
// more than 900000 (not below 0) and up on a fall of more than 900000 (not
// above 999).
int32_t NextXrPulseCount(int32_t count, int32_t last_reading, int32_t reading);

class CPntXrPi : public CPntXrRecordPoint {
public:
    // 1 when the link state is 3, else 0.
    int32_t IsLinkUp();
    int32_t GetCount();
    void GetPiCom(PiCom_t& out);
    // 0 and out 0 before a meter frame has been stored; else 1 and the
    // frame's reading.
    int32_t ReadMeter(XrMeterFrame frame, int32_t& out);
    int32_t GetLastReading();
    int32_t GetLinkState();

    // ---- The load path, which this program runs ----
    int32_t GetType() override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    void RequestOnOff(int32_t on_off, int32_t code) override;
    void OnCycle(int32_t arg) override;
    void AddRunTime(int32_t seconds) override;
    void OnCommState(CommState state) override;

protected:
    CPntXrPi() = default;

    // The registration shared by the forms: the manager, then the last
    // reading from the count.
    bool Register();
    // Stores the frame and takes its reading into the count.
    void TakeMeterFrame(XrMeterFrame frame);
    virtual void SetLinkState(int32_t state) = 0;

    // ---- The load path, which this program runs ----
    RecordParts Parts() override;
    // A negative count from the record is taken as 0, so the last reading
    // and the wrap count start in range.
    bool AcceptRecord() override;

    CPulseCounter m_Pulse;
    uint8_t m_MeterFrame[kXrMeterFrameSize] = {};
    int32_t m_nDataFlag = 0;
    int32_t m_nLastReading = 0;
    CXrLinkState m_LinkState;
};

class CPntXrPiLocal : public CPntXrPi {
public:
    CPntXrPiLocal();

    PulseData_t GetPulseEntry(int32_t index);
    int32_t GetPulseIndex();

    // ---- The run time, kept for the controller (no task here drives it) ----
    void PowerUp(int32_t flag) override;
    void AddTrendSample(int32_t time) override;
    void StartRunTimeout() override;
    void CloseDailyData(int32_t time, int32_t flag) override;
    int32_t GetAlarmSetting(int32_t bit) override;
    void OnPulseData(XrReport<18> data) override;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    void SetLinkState(int32_t state) override;
};

class CPntXrPiProxy : public CPntLinkedProxyForm<CPntXrPiLocal, ProxyCommVia::kCommState> {
public:
    CPntXrPiProxy() = default;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
};

class CPntXrPiRemote : public CPntXrPi {
public:
    CPntXrPiRemote() = default;

    // ---- The load path, which this program runs ----
    RunStart GetRunStart() override { return RunStart::kNone; }

    // ---- The run time, kept for the controller (no task here drives it) ----
    void PowerUp(int32_t flag) override;
    void OnPulseData(XrReport<18> data) override;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    void SetLinkState(int32_t state) override;
};

// The point of that identifier when it is a network pulse input, else null.
CPntXrPi* FindXrPiById(int32_t id);
