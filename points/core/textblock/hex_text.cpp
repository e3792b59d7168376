#include "points/core/textblock/hex_text.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "foundation/strings/hex_digits.h"

namespace {

// The value of each byte as a lower-case hex digit, looked up by the decoder
// of long texts; any other byte counts as 0.
constexpr std::array<uint8_t, 256> kHexValues = [] {
    std::array<uint8_t, 256> values{};
    for (int c = 0; c < 256; ++c) {
        const int32_t value = HexDigitValue(static_cast<char>(c), HexLetters::kLowerCase);
        values[static_cast<size_t>(c)] = static_cast<uint8_t>(value < 0 ? 0 : value);
    }
    return values;
}();

uint32_t HexValue(char c) {
    return kHexValues[static_cast<unsigned char>(c)];
}

}  // namespace

char ToHexDigit(int32_t value) {
    return LowerHexDigit(static_cast<uint32_t>(value));
}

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
    // The units whose four digits all stand in the text, then the rest with
    // the digits past its end taken as 0.
    const int32_t whole =
        count <= 0 ? 0
                   : static_cast<int32_t>(std::min<size_t>(static_cast<size_t>(count), length / 4));
    for (int32_t i = 0; i < whole; ++i) {
        const char* digits = text + static_cast<size_t>(i) * 4;
        units[i] = static_cast<char16_t>(HexValue(digits[0]) << 12 | HexValue(digits[1]) << 8 |
                                         HexValue(digits[2]) << 4 | HexValue(digits[3]));
    }
    size_t pos = static_cast<size_t>(whole) * 4;
    for (int32_t i = whole; i < count; ++i) {
        uint32_t u = 0;
        for (int k = 0; k < 4; ++k, ++pos) {
            u = (u << 4) | (pos < length ? HexValue(text[pos]) : 0);
        }
        units[i] = static_cast<char16_t>(u);
    }
}
