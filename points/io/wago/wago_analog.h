// The field-bus analog points: the analog output ("WagoAo", type 28) and
// the analog input ("WagoAi", 29), each in its one form, the Local point on
// the main unit.  Both take the module's raw value: the output's raw count
// gives its engineering value by the "AoCom" conversion, the input's by its
// range.  The output drives its module and takes the count it sent as the
// module's report at once.  Every operation holds the point's lock.
#pragma once

#include <cstdint>

#include "points/io/wago/wago_abst.h"
#include "points/kind/raw_count_points.h"

// The raw value of an output before the module reported one.
inline constexpr int32_t kWagoNoRawValue = 1000000;
inline constexpr int32_t kWagoRawMax = 32760;

class CPntWagoAo : public CPntRawCountAo<CPntWagoAbst, kWagoRawMax, kWagoNoRawValue> {
public:
    // ---- The load path, which this program runs ----
    int32_t GetType() override;

protected:
    CPntWagoAo() = default;
};

class CPntWagoAoLocal : public CPntRawCountAoReports<CPntWagoAo, kWagoReports> {
public:
    CPntWagoAoLocal() = default;

    // ---- The run time, kept for the controller (no task here drives it) ----
    // The raw count of the value, when the point is operable, as if the
    // module had reported it.
    void ExecOutputValue(float value) override;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;
};

class CPntWagoAi : public CPntRawCountAi<CPntWagoAbst, kWagoRawMax> {
public:
    // ---- The load path, which this program runs ----
    int32_t GetType() override;

protected:
    CPntWagoAi() = default;
};

class CPntWagoAiLocal : public CPntWagoAi {
public:
    CPntWagoAiLocal() = default;

    // ---- The run time, kept for the controller (no task here drives it) ----
    void OnRawReport(int32_t raw) override;
    void OnCommReport(CommState state) override;
    // Back at 0 the status bits start again from the limits.
    void OnErrorReport(int32_t code) override;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;
};
