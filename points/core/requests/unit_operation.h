// The operation record of the indoor-type units, its set-point limits and
// the ventilators' ventilation setting: what the operation requests and
// the proxy messages carry, and what the units keep of them in their
// records (the sections "InS", "LimS" and "VentS" of the network kinds).
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "foundation/time/temp_value.h"

// Set-point limits of the indoor-type units.
struct LimS_t {
    int32_t cooling_limit_on = 0;
    int32_t heating_limit_on = 0;
    TempValue_t cooling_upper;
    TempValue_t cooling_lower;
    TempValue_t heating_upper;
    TempValue_t heating_lower;

    bool operator==(const LimS_t&) const = default;
};
static_assert(sizeof(LimS_t) == 16);

// The 56-byte operation record of the indoor-type units; each item has a
// flag byte, 1 meaning the item is given.  The "InS" section carries the
// first three values and bytes 32 to 45.
struct XrInnerOperation_t {
    int32_t on_off = 0;  // 1 on, 0 off, 2 setback
    int32_t mode = 0;    // a mode value
    float set_point = 0.0f;
    int32_t set_point_step = 0;  // relative change (flag at byte 49)
    LimS_t limits;               // flag at byte 52
    uint8_t on_off_given = 0;    // 255 in a stored operation: no state known
    uint8_t mode_given = 0;
    uint8_t set_point_given = 0;
    uint8_t rkk_given[3] = {};
    uint8_t rkk_value[3] = {};
    uint8_t keep_values_given = 0;  // keep the unit's values 15 and 16
    uint8_t direction_given = 0;
    uint8_t direction = 0;
    uint8_t fan_step_given = 0;
    uint8_t fan_step = 0;  // 0, 1, 2, 100 automatic
    uint8_t spare46[2] = {};
    uint8_t setback_kind = 0;
    uint8_t relative_change_given = 0;
    uint8_t te_enable_given = 0;
    uint8_t te_enable = 0;
    uint8_t limits_given = 0;
    uint8_t carried[3] = {};

    bool operator==(const XrInnerOperation_t&) const = default;
};
static_assert(sizeof(XrInnerOperation_t) == 56);
static_assert(offsetof(XrInnerOperation_t, limits) == 16);
static_assert(offsetof(XrInnerOperation_t, on_off_given) == 32);
static_assert(offsetof(XrInnerOperation_t, fan_step) == 45);
static_assert(offsetof(XrInnerOperation_t, setback_kind) == 48);
static_assert(offsetof(XrInnerOperation_t, limits_given) == 52);

// The ventilation setting of the ventilators.
struct XrVentSetting_t {
    int32_t mode_set = 0;
    int32_t mode = 0;
    int32_t amount_set = 0;
    int32_t amount = 0;

    bool operator==(const XrVentSetting_t&) const = default;
};
static_assert(sizeof(XrVentSetting_t) == 16);
