// Floating-point to integer conversions that are defined for every input:
// truncation toward zero, held at the target's limits, and 0 for a value that
// is not a number.  Every float-to-integer step of the time and temperature
// code goes through these, whatever the value read from a file.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

inline int32_t TruncToInt32(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= 2147483647.0) {
        return std::numeric_limits<int32_t>::max();
    }
    if (value <= -2147483648.0) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

inline int64_t TruncToInt64(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    // 2^63 is the first double beyond the range.
    if (value >= 9223372036854775808.0) {
        return std::numeric_limits<int64_t>::max();
    }
    if (value <= -9223372036854775808.0) {
        return std::numeric_limits<int64_t>::min();
    }
    return static_cast<int64_t>(value);
}
