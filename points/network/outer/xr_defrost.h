// The defrost point (type code 19): a defrost switch for one unit, driven
// by a schedule of up to six daily windows and by timed requests, and sent
// to the unit at every tick in an 11-byte frame.  One form, the Local point
// of the main unit ("XrDefrost").  Every operation holds the point's lock.
#pragma once

#include <cstdint>

#include "points/network/base/xr_record_point.h"
#include "points/network/outer/outer_sections.h"

// The showcase event store's event: {time, point identifier, kind, value}.
inline constexpr int32_t kShowcaseEventSize = 16;

// Whether the time falls in a window of the schedule: a window {start,
// length} with a start of 0 or more covers the minutes start .. start +
// length - 1 of the time's day, counted also from 00:00 of the day before
// (1440..2879), so that a window past midnight covers the next morning.
bool IsInDefrostSchedule(const DefrostP_t& schedule, int32_t time);

class CPntXrDefrost : public CPntXrRecordPoint {
public:
    // Unless a request runs: the request until the end time, then the
    // frame with off and the frame with on.
    void RequestDefrost(int32_t end_time);
    // While a request runs: it ends, and the frame with off goes out unless
    // the last tick fell in a window.
    void CancelDefrost();
    int32_t GetRequestEnd();
    // 0 unless the communication is normal; then 3 or 4 while a request
    // runs, 1 or 2 while in a window, else 0; the higher of a pair while
    // the unit reports its defrost bit.
    int32_t GetDefrostState();
    // The schedule tick: an ended request stops, the window is tested and
    // the frame goes out with on while either holds, else with off.
    void OnTick(int32_t time);

    DefrostP_t GetSchedule();
    int32_t GetUnitDefrostBit();

    // ---- The load path, which this program runs ----
    int32_t GetType() override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    void PowerUp(int32_t flag) override;
    void RequestOnOff(int32_t on_off, int32_t code) override;
    void OnCycle(int32_t arg) override;
    void AddRunTime(int32_t seconds) override;
    void SaveTrend() override;
    void CheckDateLimits(int32_t now) override;
    void CloseDailyData(int32_t time, int32_t flag) override;
    void ReportDailyData() override;
    void ReportCurrentOnOff() override;
    void SetCtrlFlagBit0(int32_t on) override;
    void OnCommState(CommState state) override;
    void OnUnitDataFrame(XrReport<18> frame) override;

protected:
    CPntXrDefrost() = default;

    // The 11-byte defrost frame to the point's port.
    void SendDefrost(int32_t on);

    // ---- The load path, which this program runs ----
    RecordParts Parts() override;

    DefrostP_t m_Schedule;
    int32_t m_nInSchedule = 0;
    int32_t m_nRequested = 0;
    int32_t m_nRequestEnd = 0;
    int32_t m_nUnitDefrostBit = 0;
};

class CPntXrDefrostLocal : public CPntXrDefrost {
public:
    CPntXrDefrostLocal() = default;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;
};
