// The field-bus pulse counter ("WagoPi", type 30), in its one form, the
// Local point on the main unit: the module reports a 64-bit pulse total in
// two 32-bit halves, and the point keeps the total divided by the divisor
// of its "PiCom" settings as its count, four dated pulse entries and, with
// its trend flag, a trend ring of counts.  Every operation holds the
// point's lock.
#pragma once

#include <cstdint>

#include "points/io/wago/wago_abst.h"
#include "points/kind/no_run_data.h"
#include "points/kind/pulse_point.h"

class CPntWagoPi : public CPntPulsePoint<CPntNoRunData<CPntWagoAbst>> {
public:
    // ---- The load path, which this program runs ----
    int32_t GetType() override;

protected:
    CPntWagoPi();

    // ---- The load path, which this program runs ----
    RecordParts Parts() override;
    // A divisor of 0 is refused: the reported total is divided by it.
    bool AcceptRecord() override;
};

class CPntWagoPiLocal : public CPntWagoPi {
public:
    CPntWagoPiLocal() = default;

    // ---- The run time, kept for the controller (no task here drives it) ----
    void AddTrendSample(int32_t time) override;
    void CloseDailyData(int32_t time, int32_t flag) override;
    void OnCommReport(CommState state) override;
    // The error code is taken every time.
    void OnErrorReport(int32_t code) override;
    // The total high:low divided by the divisor (sign-extended, as an
    // unsigned 64-bit division); its low 32 bits are the count.
    void OnCountReport(uint32_t low, uint32_t high) override;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;
};
