#include "points/kind/ao_conversion.h"

#include <cmath>
#include <limits>

#include "foundation/framework/semaphore.h"
#include "points/core/mira_point.h"

namespace {

float Limited(const AoCom_t& com, float value) {
    if (com.lower_limit > value) {
        value = com.lower_limit;
    }
    if (com.upper_limit < value) {
        value = com.upper_limit;
    }
    return value;
}

// Truncated toward zero and saturated: a step of 0 or a value out of range
// from the record gives the nearest count instead of an undefined one.
int32_t SaturatedCount(double n) {
    if (std::isnan(n)) {
        return 0;
    }
    if (n >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
        return std::numeric_limits<int32_t>::max();
    }
    if (n <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(n);
}

}  // namespace

double AoRawStep(CMiraPoint& point, const AoCom_t& com) {
    CUtlSemaphore guard(&point);
    return (static_cast<double>(com.eng1) - com.eng0) / static_cast<double>(com.raw_max);
}

int32_t AoValueToRaw(CMiraPoint& point, const AoCom_t& com, float value) {
    CUtlSemaphore guard(&point);
    const float x = Limited(com, value);
    int32_t n = SaturatedCount((static_cast<double>(x) - com.eng0) / AoRawStep(point, com) + 0.5);
    if (n < 0) {
        n = 0;
    }
    if (n > com.raw_max) {
        n = com.raw_max;
    }
    return n;
}

float AoRawToValue(CMiraPoint& point, const AoCom_t& com, int32_t raw) {
    CUtlSemaphore guard(&point);
    const double e = AoRawStep(point, com) * raw + com.eng0;
    const double s = std::pow(10.0, com.decimal_exponent);
    // Truncated as a double: no count range to leave.
    const double n = std::trunc(e >= 0.0 ? e / s + 0.5 : e / s - 0.5);
    return Limited(com, static_cast<float>(s * n));
}
