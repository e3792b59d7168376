// The base of the kinds that keep a value rather than an on/off: they take
// no on/off request and keep no run time, and no trend or daily report is
// handed over (the analog points, the computed analog point, the virtual
// pulse point).  A kind that keeps dated entries overrides CloseDailyData.
#pragma once

#include <cstdint>

#include "points/kind/record_point.h"

class CPntValuePoint : public CPntRecordPoint {
public:
    void RequestOnOff(int32_t on_off, int32_t code) override;
    void OnCycle(int32_t arg) override;
    void AddRunTime(int32_t seconds) override;
    void SaveTrend() override;
    void CloseDailyData(int32_t time, int32_t flag) override;
    void ReportDailyData() override;
    void ReportCurrentOnOff() override;

protected:
    CPntValuePoint() = default;
};
