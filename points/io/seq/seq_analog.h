// The sequencer analog points: the analog output ("SeqAo", type 21) and the
// analog input ("SeqAi", 20), each in its one form, the Local point on the
// main unit, with a raw maximum of 4095.  They follow the field-bus analog
// points with these differences: no report says anything of the
// communication; the input's limit check needs no earlier value report;
// the output writes its register through the port's task and its raw
// value changes only when the sequencer reports it back.  Every operation
// holds the point's lock.
#pragma once

#include <cstdint>

#include "points/io/seq/seq_abst.h"
#include "points/kind/raw_count_points.h"

// The raw value of an output before the sequencer reported one.
inline constexpr int32_t kSeqNoRawValue = 1000000;
inline constexpr int32_t kSeqRawMax = 4095;

class CPntSeqAo : public CPntRawCountAo<CPntSeqAbst, kSeqRawMax, kSeqNoRawValue> {
public:
    // {3, address - 512, raw} to the port's task, when the port has one and
    // the concent-addr lies in 512..768.
    void WriteRegister(int32_t raw);

    // ---- The load path, which this program runs ----
    int32_t GetType() override;
    int32_t GetSeqKind() override;

protected:
    CPntSeqAo() = default;
};

class CPntSeqAoLocal : public CPntRawCountAoReports<CPntSeqAo, kSeqReports> {
public:
    CPntSeqAoLocal() = default;

    // ---- The run time, kept for the controller (no task here drives it) ----
    // The raw count of the value is written, when the point is operable.
    void ExecOutputValue(float value) override;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    void AfterPowerUp() override;
};

class CPntSeqAi : public CPntRawCountAi<CPntSeqAbst, kSeqRawMax> {
public:
    // ---- The load path, which this program runs ----
    int32_t GetType() override;
    int32_t GetSeqKind() override;

protected:
    CPntSeqAi();

    // ---- The run time, kept for the controller (no task here drives it) ----
    // The alarm bits are not told again when the communication returns.
    void NotifyAlarmsOnReturn() override {}
};

class CPntSeqAiLocal : public CPntSeqAi {
public:
    CPntSeqAiLocal() = default;

    // ---- The run time, kept for the controller (no task here drives it) ----
    // A new raw value is checked against the limits with the dead band.
    void OnRawReport(int32_t raw) override;
    void OnCommReport(CommState state) override;
    // A new code is taken; at 0 the limits are checked without dead band.
    void OnErrorReport(int32_t code) override;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    // Registration with the point manager, the port's task, then the
    // analog-input task.
    bool AfterLoad(int32_t periodic) override;
};
