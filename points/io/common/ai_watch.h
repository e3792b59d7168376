// What the analog inputs with "AiCom" and "AiWat" settings share: their
// default settings, the limit check of a value against the upper and lower
// limit, and the trend sampling at the sampling interval.  Each kind checks
// first whether its watch runs at all and supplies its current value.
#pragma once

#include <cstdint>

#include "points/core/textblock/point_records.h"
#include "points/io/common/point_record.h"

class CMiraPoint;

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

// A trend tick of one minute.  A restart lines the countdown up with the
// minutes that are multiples of the interval (an interval of 0 becomes 5);
// otherwise the countdown runs down, and at 0 the sample {time, valid while
// the communication is normal without error, value} is written at the
// trend position, which advances and wraps at the capacity.
void SampleAiTrend(CMiraPoint& point, AiCom_t& com, AnalogTrend& trend, int32_t time,
                   int32_t restart, float value);
