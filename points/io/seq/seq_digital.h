// The sequencer digital points: the digital output with read-back
// ("SeqDio", type 23) and the digital input ("SeqDi", 22), each in its one
// form, the Local point on the main unit.  They follow the field-bus
// digital points with these differences: a reported input counts as on
// when it is not 0; neither an input nor an error report says anything of
// the communication; the output writes its register through the port's
// task and takes its read-back from the next input report; the output asks
// whether it is operable without a source and keeps out of emergency stops
// while its data control is off.  Every operation holds the point's lock.
#pragma once

#include <cstdint>

#include "foundation/framework/semaphore.h"
#include "points/io/seq/seq_abst.h"
#include "points/kind/binary_output.h"
#include "points/kind/raw_count_points.h"

// The report operations and the start that the sequencer digital points
// share.
template <class Kind>
class CPntSeqDigitalForm : public CPntRawDigitalReports<Kind, kSeqReports> {
protected:
    // ---- The run time, kept for the controller (no task here drives it) ----
    void AfterPowerUp() override { this->SetReportedOnOff(this->GetOnOff()); }
};

class CPntSeqDio : public CPntBinaryOutput<CPntSeqAbst> {
public:
    // {4, address - 768, value} to the port's task, when the port has one
    // and the concent-addr lies in 768..1280.
    void WriteRegister(int32_t value);

    // ---- The load path, which this program runs ----
    int32_t GetType() override;
    int32_t GetSeqKind() override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    // 7, the type of a network digital output.
    int32_t GetMgmtPointType() override;
    void OnEmgStop(int32_t active) override;

protected:
    CPntSeqDio() = default;

    // ---- The load path, which this program runs ----
    RecordParts Parts() override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    // 1 for sub-type 4, 2 for sub-type 5, else 0.
    int32_t GetMgmtPointSubtype() override;
    bool IsOperableBy(const OpSource_t& source) override;
};

class CPntSeqDioLocal : public CPntSeqDigitalForm<CPntSeqDio> {
public:
    CPntSeqDioLocal() = default;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    // The register is written; the read-back comes with the next report.
    void DriveOutput(int32_t on) override;
};

class CPntSeqDi : public CPntBinaryInput<CPntSeqAbst> {
public:
    // ---- The load path, which this program runs ----
    int32_t GetType() override;
    int32_t GetSeqKind() override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    // The input keeps control flag bit 0 clear.
    void SetCtrlFlagBit0(int32_t on) override;

protected:
    CPntSeqDi() = default;

    // ---- The load path, which this program runs ----
    RecordParts Parts() override;
};

class CPntSeqDiLocal : public CPntSeqDigitalForm<CPntSeqDi> {
public:
    CPntSeqDiLocal() = default;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;
};
