// The records through which the rest of the system sees an indoor-type
// unit: its status, its capabilities, what a display shows of it, its
// summary, and the record's own values.  Every indoor-type kind answers
// them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/time/temp_value.h"
#include "points/core/point_base_records.h"

// The record's own values, in two runs: the addresses, capabilities and
// flags after the daily data, and the two automatic-function values after
// the set-point limits.
struct XrInnerConfig_t {
    int32_t vistra_address = 0;
    int32_t rkk_mask = 15;
    int32_t caps_option1 = 1;
    int32_t if_addr = 0;
    int32_t direction_cap = 1;  // 1: the unit takes airflow-direction commands
    int32_t fan_control = 1;    // fan commands only while not 0 (loaded as 0 or 1)
    int32_t warning_pair = 0;   // 1: the last warning pair is kept
    int32_t caps_option2 = 1;
    int32_t heat_opt_enable = 0;
    int32_t te_duration = 7200;  // seconds
};

// The status record (28 bytes).
struct XrInnerStatus_t {
    int32_t mode = 4096;
    int32_t flag17 = 0;
    float set_point = 0.0f;
    float room_value = 0.0f;
    int32_t room_valid = 0;
    uint8_t rkk[3] = {};
    uint8_t values_present = 0;  // polled value 15 or 16 not 0
    uint8_t flag26 = 0;
    uint8_t status18_valid = 0;
    uint8_t direction = 0;  // 255 (-1) unknown
    uint8_t fan_step = 0;

    bool operator==(const XrInnerStatus_t&) const = default;
};
static_assert(sizeof(XrInnerStatus_t) == 28);

// The capability record; bytes 33 to 37 are those a display clears.
struct XrInnerCaps_t {
    int32_t flags = 0;
    int32_t option1 = 0;
    float step = 1.0f;
    int32_t reserved[2] = {};
    TempValue_t range[4];  // cooling upper, cooling lower, heating upper, heating lower
    uint8_t inhibited = 0;
    uint8_t rkk_mask = 0;
    uint8_t direction_cap = 0;
    uint8_t fan_cap = 0;
    uint8_t warning_pair = 0;
    uint8_t byte33 = 1;
    uint8_t byte34 = 1;
    uint8_t setback_option = 0;
    uint8_t value18 = 0;
    uint8_t limit_port = 0;

    bool operator==(const XrInnerCaps_t&) const = default;
};
static_assert(offsetof(XrInnerCaps_t, byte33) == 33);
static_assert(offsetof(XrInnerCaps_t, limit_port) == 37);

// Capability flags.
inline constexpr int32_t kXrCapsStatus22Bit0 = 0x01;
inline constexpr int32_t kXrCapsToHeat =
    0x02;  // byte 17 bit 3: a cooling unit may change to heating
inline constexpr int32_t kXrCapsToCool =
    0x04;  // byte 17 bit 2: a heating unit may change to cooling
inline constexpr int32_t kXrCapsEitherSide = 0x10;
inline constexpr int32_t kXrCapsDry = 0x40;
inline constexpr int32_t kXrCapsValue18Pair = 0x300;

// The display record: the capability record as a display may offer it,
// the two limit-on flags, and the range narrowed by the limits that are on.
struct XrInnerDisplay_t {
    XrInnerCaps_t caps;
    int32_t cooling_limit_on = 0;
    int32_t heating_limit_on = 0;

    bool operator==(const XrInnerDisplay_t&) const = default;
};

struct XrInnerSummary_t {
    int32_t mode = 4096;
    float set_point = 0.0f;
    int32_t on_off = 2;
    uint8_t data_ctrl = 0;

    bool operator==(const XrInnerSummary_t&) const = default;
};

// The last commands, to which observed changes are attributed.
struct XrOnOffCommand_t {
    int32_t time = 0;
    int32_t value = 0;
    OpSource_t source;
};
struct XrModeCommand_t {
    int32_t time = 0;
    OpSource_t source;
    int32_t mode = 0;
};
struct XrSetPointCommand_t {
    int32_t time = 0;
    OpSource_t source;
    float set_point = 0.0f;
};
