// The chiller's own section in its record: its enables ("ChillerT"), a
// block of version 0.
#pragma once

#include <cstdint>

#include "points/kind/point_record.h"

// The chiller's enables ("ChillerT").
struct XrChillerT_t {
    uint8_t temp1_enable = 0;
    uint8_t temp2_enable = 0;
    uint8_t lock_enable = 0;
    uint8_t bit_enable = 0;

    bool operator==(const XrChillerT_t&) const = default;
};

inline constexpr LineStep kChillerTSteps[] = {
    TB_STEP(XrChillerT_t, temp1_enable, kInt8, 0),
    TB_STEP(XrChillerT_t, temp2_enable, kInt8, 0),
    TB_STEP(XrChillerT_t, lock_enable, kInt8, 0),
    TB_STEP(XrChillerT_t, bit_enable, kInt8, 0),
};
IO_SECTION(kChillerT, XrChillerT_t, "ChillerT", kChillerTSteps);
