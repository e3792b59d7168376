/*
 * Setters, factories and the raw-byte reader all end in Encode, which alone turns a float into the
 * two bytes. Ordering works the other way, through the float that GetFloat rebuilds, so a plain
 * float is first rounded to a tenth before it is compared.
 */
#include "foundation/time/temp_value.h"

#include <cmath>
#include <cstring>

#include "foundation/files/little_endian.h"
#include "foundation/time/saturate.h"

namespace {

constexpr float kHighest = 127.9f;
constexpr float kLowest = -127.9f;

}  // namespace

void TempValue_t::SetInt(int32_t value) {
    // Without this clamp 128 would reach Encode as 128.0 and be stored as 127.9 instead of 127.0.
    if (value > 127) {
        value = 127;
    } else if (value < -127) {
        value = -127;
    }
    Encode(static_cast<float>(value));
}

void TempValue_t::SetFloat(float value) {
    if (value > kHighest) {
        value = kHighest;
    } else if (value < kLowest) {
        value = kLowest;
    }
    Encode(value);
}

void TempValue_t::Encode(float value) {
    // The limits must hold before the split: 200 is 0xC8, whose top bit would read as a sign,
    // giving -72.
    if (std::isnan(value)) {
        value = 0.0f;
    } else if (value > kHighest) {
        value = kHighest;
    } else if (value < kLowest) {
        value = kLowest;
    }
    // Rounding before the split lets tenths carry into the degrees: 23.96 becomes 24.01, stored as
    // 24 and 0. Zero takes the minus side, giving -0.05 and so the 0x80 0x00 form.
    const float moved = value > 0.0f ? value + 0.05f : value - 0.05f;
    if (moved > 0.0f) {
        const int32_t whole = TruncToInt32(moved);
        integer = static_cast<uint8_t>(whole);
        tenths = static_cast<uint8_t>(TruncToInt32((moved - static_cast<float>(whole)) * 10.0f));
    } else {
        const int32_t whole = TruncToInt32(-moved);
        integer = static_cast<uint8_t>(whole | 0x80);
        const float toward_zero = static_cast<float>(TruncToInt32(moved));
        tenths = static_cast<uint8_t>(TruncToInt32((toward_zero - moved) * 10.0f));
    }
}

float TempValue_t::GetFloat() const {
    const float magnitude = static_cast<float>(integer & 0x7F) + static_cast<float>(tenths) / 10.0f;
    return (integer & 0x80) != 0 ? -magnitude : magnitude;
}

TempValue_t TempValue_t::FromFloat(float value) {
    TempValue_t t;
    t.SetFloat(value);
    return t;
}

TempValue_t TempValue_t::FromInt(int32_t value) {
    TempValue_t t;
    t.SetInt(value);
    return t;
}

bool TempValue_t::IsLessThan(float value) const {
    return *this < FromFloat(value);
}

bool TempValue_t::IsGreaterThan(float value) const {
    return FromFloat(value) < *this;
}

TempValue_t TempValue_t::Clamp(const TempValue_t& low, const TempValue_t& high) const {
    if (*this < low) {
        return low;
    }
    if (high < *this) {
        return high;
    }
    return *this;
}

void TempValue_t::EncodeLittleEndian(const uint8_t bytes[4]) {
    const uint32_t bits = GetLE32(bytes);
    // Copying the bits keeps the float's exact pattern; NaN and infinities are left to Encode.
    float value;
    std::memcpy(&value, &bits, sizeof value);
    Encode(value);
}
