// Floating-point to integer conversions that are defined for every input:
// truncation toward zero, held at the target's limits, and 0 for a value that
// is not a number.  Every float-to-integer step of the time and temperature
// code goes through these, whatever the value read from a file.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

template <class Int>
Int TruncSaturated(double value) {
    // The lowest value is minus a power of two, exact as a double; its
    // negation is the first double beyond the highest value.
    constexpr double kLowest = static_cast<double>(std::numeric_limits<Int>::min());
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= -kLowest) {
        return std::numeric_limits<Int>::max();
    }
    if (value <= kLowest) {
        return std::numeric_limits<Int>::min();
    }
    return static_cast<Int>(value);
}

inline int32_t TruncToInt32(double value) {
    return TruncSaturated<int32_t>(value);
}

inline int64_t TruncToInt64(double value) {
    return TruncSaturated<int64_t>(value);
}
