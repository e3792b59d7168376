// Hexadecimal digits: the value of one digit as each reader takes it, and
// the lower-case digit of a value.  The settings' key material and the
// escaped texts read either case; the text-block files' display texts are
// written in lower case and read only lower case (an upper-case letter is no
// digit there).
#pragma once

#include <cstdint>

enum class HexLetters : uint8_t {
    kEitherCase,  // 'a' to 'f' and 'A' to 'F'
    kLowerCase,   // 'a' to 'f' only
};

// 0 to 15 for a digit under `letters`, -1 for any other character.
constexpr int32_t HexDigitValue(char c, HexLetters letters = HexLetters::kEitherCase) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (letters == HexLetters::kEitherCase && c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// '0' to '9' for 0 to 9, 'a' to 'f' for 10 to 15, of the low four bits.
constexpr char LowerHexDigit(uint32_t value) {
    return "0123456789abcdef"[value & 15u];
}
