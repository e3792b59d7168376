/*
 * Clears, copies and compares raw character arrays and turns integers into padded decimal text.
 * The padded text takes two steps: ZeroPaddedBytes lays out sign, padding and digits in a caller's
 * byte buffer, then AsciiText widens those bytes into a string object. Nothing is kept between
 * calls, so they may come in any order.
 */
#include "foundation/strings/text_helpers.h"

#include <algorithm>

int32_t ClearWideText(char16_t* destination, int32_t n) {
    if (destination != nullptr && n > 0) {
        std::fill(destination, destination + n, u'\0');
    }
    return 0;
}

void CopyWideText(const char16_t* source, char16_t* destination, int32_t n) {
    if (source == nullptr || destination == nullptr) {
        return;
    }
    for (int32_t i = 0; i < n; ++i) {
        destination[i] = source[i];
        if (source[i] == 0) {
            return;
        }
    }
}

int32_t CompareText(const char* a, const char* b) {
    for (;; ++a, ++b) {
        // Plain char is unsigned on some platforms; the cast fixes the order, so byte 0x80 (-128)
        // sorts before 'A' (65).
        const auto ca = static_cast<signed char>(*a);
        const auto cb = static_cast<signed char>(*b);
        if (ca != cb) {
            return ca > cb ? 1 : -1;
        }
        if (ca == 0) {
            return 0;
        }
    }
}

int32_t ZeroPaddedBytes(int32_t value, int32_t width, char* text) {
    // What the run-time library prints with the format "%0<width>d" into a
    // buffer of 32 bytes: zeros between the sign and the digits up to the
    // width, or (negative width) blanks after the digits; the first 31
    // characters are kept.
    char number[11];
    const int32_t length = WholeNumberBytes(value, number);
    // A shortcut: the general path would give the same bytes, since fill would be 0.
    if (width == 0) {
        std::copy(number, number + length, text);
        return length;
    }
    const int sign = value < 0 ? 1 : 0;
    const int ndigits = length - sign;
    // Widened before negating, because the negated INT_MIN does not fit in 32 bits.
    const int64_t field = width < 0 ? -static_cast<int64_t>(width) : width;
    // Value -5 at width 3 has length 2, sign 1 and ndigits 1, so fill is 1 and the text -05.
    const int64_t fill = std::max<int64_t>(0, field - sign - ndigits);

    int32_t n = 0;
    auto put = [&](char ch) {
        if (n < kZeroPaddedMaxChars) {
            text[n++] = ch;
        }
    };
    if (sign != 0) {
        put('-');
    }
    if (width >= 0) {
        // Stopping at the character limit here keeps a huge width from looping on through puts
        // that write nothing.
        for (int64_t i = 0; i < fill && n < kZeroPaddedMaxChars; ++i) {
            put('0');
        }
    }
    for (int i = sign; i < length; ++i) {
        put(number[i]);
    }
    if (width < 0) {
        for (int64_t i = 0; i < fill && n < kZeroPaddedMaxChars; ++i) {
            put(' ');
        }
    }
    return n;
}

CBasicStr<char16_t> ZeroPaddedText(int32_t value, int32_t width) {
    char bytes[kZeroPaddedMaxChars];
    return AsciiText(bytes, ZeroPaddedBytes(value, width, bytes));
}

CBasicStr<char16_t> AsciiText(const char* bytes, int32_t n) {
    constexpr int32_t kChunk = 64;
    char16_t text[kChunk];
    CBasicStr<char16_t> result;
    for (int32_t at = 0; at < n; at += kChunk) {
        const int32_t count = std::min(kChunk, n - at);
        for (int32_t i = 0; i < count; ++i) {
            // Through unsigned char first, so that byte 0x80 becomes 0x0080 and is not
            // sign-extended to 0xFF80.
            text[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[at + i]));
        }
        result.Append(text, count);
    }
    return result;
}

CBasicStr<char16_t> MakeZeroPaddedText(int32_t value, int32_t width) {
    return ZeroPaddedText(value, width);
}
