// The two conversions between engineering values and raw counts of every
// analog output whose common settings have the "AoCom" layout.  Each takes
// the point's (re-entrant) lock, so it sees one consistent record.
#pragma once

#include <cstdint>

#include "points/core/textblock/point_records.h"

class CMiraPoint;

// (eng1 - eng0) / raw maximum in double precision.
double AoRawStep(CMiraPoint& point, const AoCom_t& com);
// The value limited to the lower, then the upper limit, counted in steps
// from eng0 (rounded half up) and kept within 0 .. raw maximum.
int32_t AoValueToRaw(CMiraPoint& point, const AoCom_t& com, float value);
// The engineering value of a raw count, rounded half away from zero to a
// step of 10 to the decimal exponent, then limited like a value.
float AoRawToValue(CMiraPoint& point, const AoCom_t& com, int32_t raw);
