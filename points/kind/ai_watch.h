// What the analog inputs with "AiCom" and "AiWat" settings share (the
// controller's analog input, the computed analog point, the field-bus and
// BACnet analog inputs): their default settings, the limit check of a value
// against the upper and lower limit, the alarm settings and watch switch,
// and the trend sampling at the sampling interval.  Each kind supplies its
// current value; every operation runs under the point's lock.
#pragma once

#include <cstdint>

#include "points/core/textblock/point_records.h"
#include "points/kind/point_record.h"

class CMiraPoint;

// New limits of an input: the upper limit, the lower limit and the dead
// band.
struct AiAlarmLimits_t {
    float upper_limit = 0.0f;
    float lower_limit = 0.0f;
    float dead_band = 0.0f;
};

// Sampling interval 5, trend switch 1, range 0.0 to 100.0, the raw
// maximum, unit text "---", name "NoName"; limits 100.0 and 0.0 with dead
// band 5.0, the second watch value 60, both alarm settings 0.
void SetAiDefaults(AiCom_t& com, AiWat_t& watch, int32_t raw_max);

// raw x ((range high - range low) / raw maximum) + range low, neither
// rounded nor clamped (a raw maximum of 0 gives an infinite step; the float
// keeps it).
float AiRawToValue(const AiCom_t& com, int32_t raw);

// The status bits 1 (above the upper limit) and 2 (below the lower limit)
// for the value with dead band d: a set bit is cleared once the value is
// back inside its limit by more than d, a clear bit is set when its alarm
// setting is not 0 and the value is beyond its limit.  Comparisons strict.
void ApplyAiLimits(CMiraPoint& point, const AiWat_t& watch, float value, float dead_band);

// ApplyAiLimits, only while the point communicates (state 1) without an
// error, the watch switch is on and one of the two alarm settings is not 0.
void CheckAnalogLimits(CMiraPoint& point, const AiWat_t& wat, int32_t watch, float value,
                       float dead_band);

// A reported error code that differs is taken; true when it became 0: the
// caller then runs its check with dead band 0.
bool TakeAnalogErrorCode(CMiraPoint& point, int32_t code);

// GetAlarmSetting of the analog inputs: bit 1 the upper-limit setting, bit
// 2 the lower one, other bits 0.
int32_t AnalogAlarmSetting(const AiWat_t& wat, int32_t bit);

// New limits are stored; while the watch is on every status bit is cleared
// and the result is true: the caller then runs its check with the new dead
// band.
bool TakeAlarmLimits(CMiraPoint& point, AiWat_t& wat, int32_t watch, const AiAlarmLimits_t& limits);
// A changed watch switch is stored; off clears every status bit; true when
// it turned on: the caller then runs its check with the dead band.
bool TakeAlarmWatch(CMiraPoint& point, int32_t& watch, int32_t on);

// A trend tick of one minute.  A restart lines the countdown up with the
// minutes that are multiples of the interval (an interval of 0 becomes 5);
// otherwise the countdown runs down, and at 0 the sample {time, valid while
// the communication is normal without error, value} is written at the
// trend position, which advances and wraps at the capacity.
void SampleAiTrend(CMiraPoint& point, AiCom_t& com, AnalogTrend& trend, int32_t time,
                   int32_t restart, float value);

// A sample of the trend ({0, 0, 0.0} outside the buffer).
AiTrendData_t TrendSampleAt(const AnalogTrend& trend, int32_t index);
