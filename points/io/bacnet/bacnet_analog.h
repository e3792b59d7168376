// The BACnet analog points: the analog input ("BACnetAi", type 33) and the
// analog output ("BACnetAo", 34), each in its one form, the Local point on
// the main unit, watching one object whose real present value is the
// point's value.  The output's executed value is written by the BACnet
// client; the point takes the value the object reports.  Every operation
// holds the point's lock.
#pragma once

#include <cstdint>

#include "points/io/bacnet/bacnet_one_object.h"
#include "points/kind/analog_input.h"
#include "points/kind/analog_output.h"

// The present value of an output before the object reported one.
inline constexpr float kBACnetNoPresentValue = 1e6f;

class CPntBACnetAi : public CPntBACnetOneObject<CPntAnalogInput<CPntBACnetAbst>> {
public:
    // The value held to the range; a new value is kept and watched.
    virtual void OnPresentValue(float value) = 0;
    virtual void OnErrorReport(int32_t code) = 0;

    // ---- The load path, which this program runs ----
    int32_t GetType() override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    // The present value.
    float GetCurrentValue() override;

protected:
    CPntBACnetAi();

    // ---- The load path, which this program runs ----
    RecordParts Parts() override;

    float m_fPresent = 0.0f;
};

class CPntBACnetAiLocal : public CPntBACnetAi {
public:
    CPntBACnetAiLocal() = default;

    // ---- The run time, kept for the controller (no task here drives it) ----
    void OnCommState(CommState state) override;
    void OnPresentValue(float value) override;
    // Back at 0 the limits are checked again; the communication stays.
    void OnErrorReport(int32_t code) override;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    void TakeValue(int32_t object_id, int32_t value_type, const BACnetValue_t& value) override;
};

class CPntBACnetAo : public CPntBACnetOneObject<CPntAnalogOutput<CPntBACnetAbst>> {
public:
    virtual void OnPresentValue(float value) = 0;
    virtual void OnErrorReport(int32_t code) = 0;

    float GetPresentValue();

    // ---- The load path, which this program runs ----
    int32_t GetType() override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    // The present value (none counts as 0) held to the output limits.
    float GetCurrentValue() override;

protected:
    CPntBACnetAo();

    // ---- The load path, which this program runs ----
    RecordParts Parts() override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    bool HasOutputValue() override;

    float m_fPresent = kBACnetNoPresentValue;
};

class CPntBACnetAoLocal : public CPntBACnetAo {
public:
    CPntBACnetAoLocal() = default;

    // ---- The run time, kept for the controller (no task here drives it) ----
    void OnCommState(CommState state) override;
    void OnPresentValue(float value) override;
    // Checks that the point is operable; the BACnet client writes the
    // object.
    void ExecOutputValue(float value) override;
    void OnErrorReport(int32_t code) override;

protected:
    // ---- The load path, which this program runs ----
    const PointRecord& Record() const override;
    bool AfterLoad(int32_t periodic) override;

    // ---- The run time, kept for the controller (no task here drives it) ----
    void TakeValue(int32_t object_id, int32_t value_type, const BACnetValue_t& value) override;
};
