// The decimal integer at the start of a text, read the way the run-time
// library's atoi reads it but without its overflow: leading white space
// (blank, tab .. carriage return), one optional '+' or '-', then digits up to
// the first other character; a value beyond the 32-bit range gives INT32_MAX
// or INT32_MIN.  One reader serves narrow and 16-bit text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

namespace leading_int_detail {

template <class Char>
constexpr bool IsSpace(Char c) {
    return c == Char(' ') || (c >= Char('\t') && c <= Char('\r'));
}

template <class Char>
constexpr bool IsDigit(Char c) {
    return c >= Char('0') && c <= Char('9');
}

}  // namespace leading_int_detail

// Reads the integer at *pos of the n characters (white space before it
// skipped).  With a digit there it stores the value, moves *pos past the last
// digit, sets *beyond (when asked) to whether the number was beyond the
// 32-bit range and so read as its nearest end, and returns true; without one
// it returns false and changes nothing.  No character at or past n is read.
template <class Char>
bool ScanDecimalInt(const Char* text, size_t n, size_t* pos, int32_t* value,
                    bool* beyond = nullptr) {
    using leading_int_detail::IsDigit;
    using leading_int_detail::IsSpace;
    size_t i = *pos;
    while (i < n && IsSpace(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < n && (text[i] == Char('+') || text[i] == Char('-'))) {
        negative = text[i] == Char('-');
        ++i;
    }
    if (i >= n || !IsDigit(text[i])) {
        return false;
    }
    // Accumulated as a magnitude in 64 bits and held at the first value past
    // the magnitude of INT32_MIN, so no digit count can overflow.
    constexpr int64_t kCap = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    int64_t magnitude = 0;
    for (; i < n && IsDigit(text[i]); ++i) {
        if (magnitude <= kCap) {
            magnitude = magnitude * 10 + (text[i] - Char('0'));
        }
    }
    if (beyond != nullptr) {
        *beyond = magnitude > (negative ? kCap : kCap - 1);
    }
    if (magnitude > kCap) {
        magnitude = kCap;
    }
    if (!negative && magnitude == kCap) {
        magnitude = kCap - 1;
    }
    *value = static_cast<int32_t>(negative ? -magnitude : magnitude);
    *pos = i;
    return true;
}

// The integer at the start of the n characters, 0 when there is none.
template <class Char>
int32_t LeadingDecimalInt(const Char* text, size_t n) {
    size_t pos = 0;
    int32_t value = 0;
    return ScanDecimalInt(text, n, &pos, &value) ? value : 0;
}
