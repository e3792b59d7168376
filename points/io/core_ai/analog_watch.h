// What the analog input kinds share of their "AiWat" limit watch and their
// trend of samples (the controller's analog input and the computed analog
// point).  Each runs under the point's lock.
#pragma once

#include <cstdint>

#include "points/core/textblock/point_records.h"
#include "points/io/common/point_record.h"

class CMiraPoint;

// New limits of an input: the upper limit, the lower limit and the dead
// band.
struct AiAlarmLimits_t {
    float upper_limit = 0.0f;
    float lower_limit = 0.0f;
    float dead_band = 0.0f;
};

// The settings of a new analog input: sampling every 5 minutes with a
// trend, range 0.0 .. 100.0 over raw counts up to 4095, unit text "---",
// name "NoName"; limits 100.0 and 0.0 with dead band 5.0, both alarms off,
// the analog-input task's values 0 and 60.
void InitAnalogInputSettings(AiCom_t& com, AiWat_t& wat);

// A reported error code that differs is taken; true when it became 0: the
// caller then runs its check with dead band 0.
bool TakeAnalogErrorCode(CMiraPoint& point, int32_t code);

// The limit check of the value with dead band d, only while the point
// communicates (state 1) without an error, the watch switch is on and one
// of the two alarm settings is not 0: a set upper bit (1) clears below
// upper - d, a set lower bit (2) above lower + d; a clear one is set
// beyond its limit when its setting is not 0.
void CheckAnalogLimits(CMiraPoint& point, const AiWat_t& wat, int32_t watch, float value,
                       float dead_band);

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

// One minute of trend sampling.  A restart lines the countdown up with the
// minutes that are multiples of the interval (an interval of 0 becomes 5);
// otherwise, when the countdown runs out, the sample at the position
// becomes {time, valid (communication 1 and error 0), value} and the
// position moves on, wrapping at the capacity.
void SampleAnalogTrend(CMiraPoint& point, AiCom_t& com, AnalogTrend& trend, int32_t time,
                       int32_t restart, float value);

// A sample of the trend ({0, 0, 0.0} outside the buffer).
AiTrendData_t TrendSampleAt(const AnalogTrend& trend, int32_t index);
