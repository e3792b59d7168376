// The air-handling unit's own section in its record: its enables and kept
// values ("AirhanT"), a block of version 0.
#pragma once

#include <cstdint>

#include "points/kind/point_record.h"

// The air-handling unit's enables and kept values ("AirhanT").
struct XrAirhanT_t {
    uint8_t value_enable[5] = {};  // measured values 1 to 5
    uint8_t set_point_enable = 0;
    uint8_t mode_bits_enable = 0;
    int32_t kept[3] = {10, 70, 10};

    bool operator==(const XrAirhanT_t&) const = default;
};

inline constexpr LineStep kAirhanTSteps[] = {
    TB_STEP_AT(XrAirhanT_t, value_enable, 0, kInt8, 0),
    TB_STEP_AT(XrAirhanT_t, value_enable, 1, kInt8, 0),
    TB_STEP_AT(XrAirhanT_t, value_enable, 2, kInt8, 0),
    TB_STEP_AT(XrAirhanT_t, value_enable, 3, kInt8, 0),
    TB_STEP_AT(XrAirhanT_t, value_enable, 4, kInt8, 0),
    TB_STEP(XrAirhanT_t, set_point_enable, kInt8, 0),
    TB_STEP(XrAirhanT_t, mode_bits_enable, kInt8, 0),
    TB_STEP_AT(XrAirhanT_t, kept, 0, kInt32, 0),
    TB_STEP_AT(XrAirhanT_t, kept, 1, kInt32, 0),
    TB_STEP_AT(XrAirhanT_t, kept, 2, kInt32, 0),
};
IO_SECTION(kAirhanT, XrAirhanT_t, "AirhanT", kAirhanTSteps);
