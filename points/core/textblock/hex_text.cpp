#include "points/core/textblock/hex_text.h"

#include "foundation/strings/hex_digits.h"

namespace {

// A lower-case digit's value; any other character counts as 0.
int32_t HexValue(char c) {
    const int32_t value = HexDigitValue(c, HexLetters::kLowerCase);
    return value < 0 ? 0 : value;
}

}  // namespace

char ToHexDigit(int32_t value) { return LowerHexDigit(static_cast<uint32_t>(value)); }

void EncodeHexUnits(const char16_t* units, int32_t count, char* out) {
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t u = units[i];
        out[0] = ToHexDigit(static_cast<int32_t>(u >> 12));
        out[1] = ToHexDigit(static_cast<int32_t>(u >> 8));
        out[2] = ToHexDigit(static_cast<int32_t>(u >> 4));
        out[3] = ToHexDigit(static_cast<int32_t>(u));
        out += 4;
    }
}

void DecodeHexUnits(const char* text, size_t length, char16_t* units, int32_t count) {
    size_t pos = 0;
    for (int32_t i = 0; i < count; ++i) {
        uint32_t u = 0;
        for (int k = 0; k < 4; ++k, ++pos) {
            u = (u << 4) | static_cast<uint32_t>(pos < length ? HexValue(text[pos]) : 0);
        }
        units[i] = static_cast<char16_t>(u);
    }
}
