// The number grammar of the text-block files and the conversions of a number
// read into the fields it fills.
#pragma once

#include <cstddef>
#include <cstdint>

// Reads text[0, length) as one decimal number: optional white space, an
// optional sign, digits with an optional fraction (at least one digit in
// all) and an optional exponent ("e" or "E", an optional sign, digits).
// Nothing may follow, and nothing else is a number: no "inf", "nan" or
// hexadecimal form.  A magnitude beyond the range of a double is held at the
// largest double of its sign, one below the smallest becomes a zero of its
// sign, so the value is always finite.  False when the text is no number.
bool ParseNumberText(const char* text, size_t length, double* value);

// Rounded half away from zero (x + 0.5 for x >= 0, x - 0.5 below), then
// truncated toward zero and held within the 32-bit range.
int32_t RoundToInt32(double value);

// The nearest float, a value beyond the float range held at its end.
float NarrowToFloat(double value);

// Two's-complement wrap of a wider result into 32 bits: the differences of
// the series and the sums that undo them stay exact inverses.
inline int32_t WrapToInt32(int64_t value) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}
