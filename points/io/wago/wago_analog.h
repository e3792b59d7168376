// The field-bus analog points: the analog output ("WagoAo", type 28) and
// the analog input ("WagoAi", 29), each in its one form, the Local point on
// the main unit.  Both take the module's raw value: the output's raw count
// gives its engineering value by the "AoCom" conversion, the input's by its
// range.  The output drives its module and takes the count it sent as the
// module's report at once.  Every operation holds the point's lock.
#pragma once

#include <cstdint>

#include "points/io/common/analog_input.h"
#include "points/io/common/analog_output.h"
#include "points/io/wago/wago_abst.h"

// The raw value of an output before the module reported one.
inline constexpr int32_t kWagoNoRawValue = 1000000;

class CPntWagoAo : public CPntAnalogOutput<CPntWagoAbst> {
public:
    int32_t GetType() override;
    // The engineering value of the raw value (of 0 while none came).
    float GetCurrentValue() override;

    int32_t GetRawValue();

protected:
    CPntWagoAo();

    RecordParts Parts() override;
    bool HasOutputValue() override;

    int32_t m_nRawValue = kWagoNoRawValue;
};

class CPntWagoAoLocal : public CPntWagoAo {
public:
    CPntWagoAoLocal() = default;

    // The raw count of the value, when the point is operable, as if the
    // module had reported it.
    void ExecOutputValue(float value) override;
    void OnRawReport(int32_t raw) override;
    void OnCommReport(int32_t state) override;
    void OnErrorReport(int32_t code) override;

protected:
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;
};

class CPntWagoAi : public CPntAnalogInput<CPntWagoAbst> {
public:
    int32_t GetType() override;
    // raw x ((range high - range low) / raw maximum) + range low.
    float GetCurrentValue() override;

    int32_t GetRawValue();

protected:
    CPntWagoAi();

    RecordParts Parts() override;

    int32_t m_nRawValue = 0;
};

class CPntWagoAiLocal : public CPntWagoAi {
public:
    CPntWagoAiLocal() = default;

    void OnRawReport(int32_t raw) override;
    void OnCommReport(int32_t state) override;
    // Back at 0 the status bits start again from the limits.
    void OnErrorReport(int32_t code) override;

protected:
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;
};
