// Whether two status records of an indoor-type unit are the same as its
// reports are compared: the set point and the room value within 0.09, every
// other field equal.
#pragma once

#include <cmath>

#include "points/network/inner/inner_unit_records.h"

inline bool IsSameXrStatus(const XrInnerStatus_t& a, const XrInnerStatus_t& b) {
    constexpr float kTolerance = 0.09f;
    if (!(std::fabs(a.set_point - b.set_point) <= kTolerance) ||
        !(std::fabs(a.room_value - b.room_value) <= kTolerance)) {
        return false;
    }
    XrInnerStatus_t left = a;
    left.set_point = b.set_point;
    left.room_value = b.room_value;
    return left == b;
}
