/*
 * Turns the raw bytes of unit reports into numbers and rounds values to a unit's step, without
 * keeping state. The tenths decoder builds on the 256ths decoder, so both agree on sign and
 * validity. A step read from a report may be 0, which the rounding accepts.
 */
#include "points/network/codec/xr_value_codec.h"

#include <cmath>

#include "foundation/time/saturate.h"

namespace {

constexpr uint8_t kNegativeBit = 0x40;
constexpr uint8_t kInvalidBit = 0x80;

}  // namespace

float DecodeXrTemp(uint8_t b0, uint8_t b1) {
    const float value = static_cast<float>(b0) + 0.1f * static_cast<float>(b1 & 0x0F);
    return (b1 & kNegativeBit) != 0 ? -value : value;
}

int32_t DecodeXrValue256(std::span<const uint8_t, 3> bytes, float& out) {
    if ((bytes[0] & kInvalidBit) != 0) {
        out = 0.0f;
        return 0;
    }
    // 0x00 0x19 0x80 gives 6400 + 128 = 6528, which is 25.5 after the division.
    int32_t n = (bytes[0] & 0x01) << 16 | bytes[1] << 8 | bytes[2];
    if ((bytes[0] & kNegativeBit) != 0) {
        n = -n;
    }
    out = static_cast<float>(n) / 256.0f;
    return 1;
}

int32_t DecodeXrValue256x10(std::span<const uint8_t, 3> bytes, int32_t& out) {
    float value = 0.0f;
    if (DecodeXrValue256(bytes, value) == 0) {
        out = 0;
        return 0;
    }
    // Half away from zero on both sides, so -1.0 gives -10.
    const float tenths = value * 10.0f;
    out = TruncToInt32(tenths >= 0.0f ? tenths + 0.5f : tenths - 0.5f);
    return 1;
}

float GetXrSetPointStep(XrStatus22 status) {
    return static_cast<float>(status[7]) * 0.1f;
}

float RoundToStep(float value, float step) {
    // The negated comparison also catches NaN, which compares false with everything; a zero step
    // would otherwise divide by zero.
    if (!(step > 0.0f) || !std::isfinite(step)) {
        step = 1.0f;
    }
    const float steps = value / step;
    // 25.3 on step 0.5 is 50.6 steps, truncated from 51.1 to 51, giving 25.5.
    return step * std::trunc(value >= 0.0f ? steps + 0.5f : steps - 0.5f);
}
