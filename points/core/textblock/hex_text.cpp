#include "points/core/textblock/hex_text.h"

namespace {

int32_t HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return 0;
}

}  // namespace

char ToHexDigit(int32_t value) { return "0123456789abcdef"[value & 15]; }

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
