// The field-bus digital points: the digital output with read-back
// ("WagoDio", type 26) and the digital input ("WagoDi", 27).  Each has one
// form, the Local point on the main unit.  The output drives its module and
// takes the commanded state as its read-back at once.  Every operation
// holds the point's lock.
#pragma once

#include <cstdint>

#include "foundation/framework/semaphore.h"
#include "points/io/wago/wago_abst.h"
#include "points/io/wago/wago_sections.h"
#include "points/kind/binary_output.h"
#include "points/kind/raw_count_points.h"

// The report operations that the field-bus digital points share.  From
// `CPntRawDigitalReports`: OnCommReport, OnErrorReport, OnInputReport.
template <class Kind>
using CPntWagoDigitalForm = CPntRawDigitalReports<Kind, kWagoReports>;

class CPntWagoDio : public CPntBinaryOutput<CPntWagoAbst> {
public:
    WagoDioProp_t GetProp();

    // ---- The load path, which this program runs ----
    int32_t GetType() override;

protected:
    CPntWagoDio() = default;

    // ---- The load path, which this program runs ----
    RecordParts Parts() override;

    WagoDioProp_t m_Prop;
};

class CPntWagoDioLocal : public CPntWagoDigitalForm<CPntWagoDio> {
public:
    CPntWagoDioLocal() = default;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    // The module's output follows the command; it is read back at once.
    void DriveOutput(int32_t on) override;
};

class CPntWagoDi : public CPntBinaryInput<CPntWagoAbst> {
public:
    WagoDioProp_t GetProp();

    // ---- The load path, which this program runs ----
    int32_t GetType() override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    // The input keeps control flag bit 0 clear.
    void SetCtrlFlagBit0(int32_t on) override;

protected:
    CPntWagoDi() = default;

    // ---- The load path, which this program runs ----
    RecordParts Parts() override;

    WagoDioProp_t m_Prop;
};

class CPntWagoDiLocal : public CPntWagoDigitalForm<CPntWagoDi> {
public:
    CPntWagoDiLocal() = default;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;
};
