// Small routines on raw character arrays (the fixed-size name fields of
// points, groups and accounts, magic texts of stored files) and the
// zero-padded decimal text of an integer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/strings/basic_str.h"

// Writes n zero characters; nothing for n <= 0 or a null destination.
// Returns 0.
int32_t ClearWideText(char16_t* destination, int32_t n);

// Copies characters until n have been copied or a NUL has been copied; when
// n is reached no NUL is added.
void CopyWideText(const char16_t* source, char16_t* destination, int32_t n);

// Compares two NUL-terminated texts byte by byte as signed characters:
// 1 when a sorts after b, -1 when before, 0 when equal; a prefix sorts first.
int32_t CompareText(const char* a, const char* b);

// The value as decimal text padded with zeros to the width (the minus sign
// inside the width; a negative width pads with blanks on the right), at most
// 31 characters, as display text.
CBasicStr<char16_t> ZeroPaddedText(int32_t value, int32_t width);
// The same text as ASCII bytes into room for kZeroPaddedMaxChars, without a
// terminator; returns the count.
inline constexpr int32_t kZeroPaddedMaxChars = 31;
int32_t ZeroPaddedBytes(int32_t value, int32_t width, char* text);

// The decimal digits of the value (at most 20), written so that they end
// just before end; returns where they begin.
inline char* DigitsBefore(uint64_t value, char* end) {
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    while (value >= 100) {
        const auto pair = static_cast<size_t>(value % 100) * 2;
        value /= 100;
        end -= 2;
        end[0] = kPairs[pair];
        end[1] = kPairs[pair + 1];
    }
    if (value >= 10) {
        end -= 2;
        end[0] = kPairs[value * 2];
        end[1] = kPairs[value * 2 + 1];
    } else {
        *--end = static_cast<char>('0' + value);
    }
    return end;
}

// ZeroPaddedBytes of width 0: the sign and the digits (at most 11 bytes).
inline int32_t WholeNumberBytes(int32_t value, char* text) {
    const uint32_t magnitude =
        value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    // Written backwards in place from the end the count of digits gives.
    int32_t n = value < 0 ? 2 : 1;
    for (uint32_t rest = magnitude; rest >= 10; rest /= 10) {
        ++n;
    }
    DigitsBefore(magnitude, text + n);
    if (value < 0) {
        text[0] = '-';
    }
    return n;
}

// Display text of n ASCII bytes (each byte the character of its value).
CBasicStr<char16_t> AsciiText(const char* bytes, int32_t n);
CBasicStr<char16_t> MakeZeroPaddedText(int32_t value, int32_t width);
