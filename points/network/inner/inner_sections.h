// The indoor-type units' own sections in their records: the stored
// operation ("InS") and the set-point limits ("LimS"), each a block of
// version 0.  Their records are the operation record and its limits, which
// the requests carry as well (points/core/requests/unit_operation.h).
#pragma once

#include "points/core/requests/unit_operation.h"
#include "points/kind/point_record.h"

// On/off value, mode, set point (1 decimal), then the 14 bytes 32 to 45 of
// the operation record; the rest of the record keeps what it holds.
inline constexpr LineStep kInSSteps[] = {
    TB_STEP(XrInnerOperation_t, on_off, kInt32, 0),
    TB_STEP(XrInnerOperation_t, mode, kInt32, 0),
    TB_STEP(XrInnerOperation_t, set_point, kFloat, 1),
    TB_STEP(XrInnerOperation_t, on_off_given, kInt8, 0),
    TB_STEP(XrInnerOperation_t, mode_given, kInt8, 0),
    TB_STEP(XrInnerOperation_t, set_point_given, kInt8, 0),
    TB_STEP_AT(XrInnerOperation_t, rkk_given, 0, kInt8, 0),
    TB_STEP_AT(XrInnerOperation_t, rkk_given, 1, kInt8, 0),
    TB_STEP_AT(XrInnerOperation_t, rkk_given, 2, kInt8, 0),
    TB_STEP_AT(XrInnerOperation_t, rkk_value, 0, kInt8, 0),
    TB_STEP_AT(XrInnerOperation_t, rkk_value, 1, kInt8, 0),
    TB_STEP_AT(XrInnerOperation_t, rkk_value, 2, kInt8, 0),
    TB_STEP(XrInnerOperation_t, keep_values_given, kInt8, 0),
    TB_STEP(XrInnerOperation_t, direction_given, kInt8, 0),
    TB_STEP(XrInnerOperation_t, direction, kInt8, 0),
    TB_STEP(XrInnerOperation_t, fan_step_given, kInt8, 0),
    TB_STEP(XrInnerOperation_t, fan_step, kInt8, 0),
};
IO_SECTION(kInS, XrInnerOperation_t, "InS", kInSSteps);

// Two ints, then the four temperatures with 1 decimal, read back rounded to
// a tenth and kept within -127.9 to 127.9.
inline constexpr LineStep kLimSSteps[] = {
    TB_STEP(LimS_t, cooling_limit_on, kInt32, 0), TB_STEP(LimS_t, heating_limit_on, kInt32, 0),
    TB_STEP(LimS_t, cooling_upper, kTemp, 0),     TB_STEP(LimS_t, cooling_lower, kTemp, 0),
    TB_STEP(LimS_t, heating_upper, kTemp, 0),     TB_STEP(LimS_t, heating_lower, kTemp, 0),
};
IO_SECTION(kLimS, LimS_t, "LimS", kLimSSteps);
