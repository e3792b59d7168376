// Records of the sections that the network units and single point kinds
// carry in ManagerData.mpd (unit_sections.h reads and writes them).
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

// The air-handling unit's enables and kept values ("AirhanT").
struct XrAirhanT_t {
    uint8_t value_enable[5] = {};  // measured values 1 to 5
    uint8_t set_point_enable = 0;
    uint8_t mode_bits_enable = 0;
    int32_t kept[3] = {10, 70, 10};

    bool operator==(const XrAirhanT_t&) const = default;
};

// The chiller's enables ("ChillerT").
struct XrChillerT_t {
    uint8_t temp1_enable = 0;
    uint8_t temp2_enable = 0;
    uint8_t lock_enable = 0;
    uint8_t bit_enable = 0;

    bool operator==(const XrChillerT_t&) const = default;
};

// The lighting point's saved state ("NLightS").
struct NLightState_t {
    int32_t switch_present = 0;
    int32_t on = 0;
    int32_t value_present = 0;
    int32_t dimming_value = 0;

    bool operator==(const NLightState_t&) const = default;
};

// The outdoor unit's storage settings ("ChikuP"): [0] day-table flag, [1]
// alarm setting of status bit 0x4000, the rest kept as read.
struct XrOuterChikuP_t {
    int32_t values[10] = {0, 1, 0, 1, 1, 30000, 5000, 1, 100, 20};

    bool operator==(const XrOuterChikuP_t&) const = default;
};

// The RS485 device point's settings ("RS485ChikuP"): [0] table switch.
struct RS485ChikuP_t {
    int32_t values[5] = {0, 0, 0, 200000, 50000};

    bool operator==(const RS485ChikuP_t&) const = default;
};

// The showcase's settings ("ShowcaseP").
struct ShowcaseP_t {
    int32_t values[3] = {};
    int32_t defrost_watch = 0;
    int32_t defrost_delay = 0;
    int32_t temp_watch = 0;

    bool operator==(const ShowcaseP_t&) const = default;
};

// The showcase's temperature watch, in memory order (the section holds the
// high then the low switch, limit and delay).
struct ShowcaseAiWatchP_t {
    int32_t high_switch = 0;
    int32_t low_switch = 0;
    int32_t high_delay = 0;
    int32_t low_delay = 0;
    TempValue_t high_limit;
    TempValue_t low_limit;

    bool operator==(const ShowcaseAiWatchP_t&) const = default;
};

// The link of the computed analog point ("ANLinkP").
struct ANLinkP_t {
    int32_t source_kind = 0;
    char first_name[16] = {};
    char source_name[16] = {};

    bool operator==(const ANLinkP_t&) const = default;
};

struct WagoDioProp_t {
    int32_t values[13] = {0, 0, 0, 0, 1, 1, 1, 0, 1, 0, 0, 0, 1};

    bool operator==(const WagoDioProp_t&) const = default;
};

// The BACnet object that a BACnet point watches.
struct BACnetObjRef_t {
    int32_t device_instance = 0;
    int32_t object_type = 0;
    int32_t object_instance = 0;

    bool operator==(const BACnetObjRef_t&) const = default;
};

// The multistate property of the BACnet multistate points ("MsProp").
struct BACnetMsProp_t {
    int32_t value = 0;
    char16_t state_texts[10][25] = {};

    bool operator==(const BACnetMsProp_t&) const = default;
};

// The seven integers of the BACnet digital points; the second, fourth and
// sixth are object types, 0xffff meaning not used.
struct BACnetBinaryProp_t {
    int32_t values[7] = {};

    bool operator==(const BACnetBinaryProp_t&) const = default;
};
