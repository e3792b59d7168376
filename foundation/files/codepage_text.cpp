#include "foundation/files/codepage_text.h"

#include "foundation/strings/hex_digits.h"
#include "foundation/strings/leading_int.h"
#include "foundation/strings/text_helpers.h"

int32_t WideToInt(const char16_t* text, size_t n) {
    // Only white space, the signs and the digits steer atoi, and Windows-1252
    // writes exactly those characters as the same ASCII bytes, so the display
    // text is read directly instead of being converted first.
    return LeadingDecimalInt(text, n);
}

size_t DecodeUnicodeEscapes(const char* source, size_t n, char16_t* destination) {
    size_t written = 0;
    uint32_t value = 0;
    for (size_t i = 0; i < n; ++i) {
        const size_t position = i % 6;
        if (position < 2) {
            value = 0;
            continue;
        }
        const int32_t digit = HexDigitValue(source[i]);
        if (digit < 0) {
            return 0;  // one bad digit anywhere empties the whole text
        }
        value = value << 4 | static_cast<uint32_t>(digit);
        if (position == 5 && value != 0) {
            destination[written++] = static_cast<char16_t>(value);
        }
    }
    return written;
}

void FormatZeroPadded(int32_t value, int32_t width, CBasicStr<char16_t>& out) {
    out = ZeroPaddedText(value, width);
}

int32_t WideToInt(const CBasicStr<char16_t>& text) {
    const char16_t* chars = text.GetString();
    return chars == nullptr ? 0 : WideToInt(chars, static_cast<size_t>(text.GetLength()));
}

CBasicStr<char16_t> DecodeUnicodeEscapes(const CBasicStr<char>& text) {
    CBasicStr<char16_t> result;
    const char* source = text.GetString();
    const int32_t length = text.GetLength();
    if (source == nullptr || length <= 0) {
        return result;
    }
    // At most one character per six bytes, and a terminator.
    char16_t* buffer = result.GetBuffer((length / 6 + 1) * 2);
    result.ReleaseBuffer(
        static_cast<int32_t>(DecodeUnicodeEscapes(source, static_cast<size_t>(length), buffer)));
    return result;
}
