// The numbers of the history dump: leading blanks and a sign allowed, reading
// stops at the first other character, no digits read 0.  A value beyond its
// type's range reads as the nearest limit (the signed fields of a record
// too); in the unsigned fields a minus sign wraps the value around (-1 reads
// as the largest value).  In line: every field of every line is read here.
#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

// The blanks skipped before a number: space, TAB, LF, VT, FF and CR.
inline bool IsDumpBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The sign and the magnitude of the number at the start of the text; a
// magnitude beyond 64 bits is marked as such.  No member initializers: the
// arrays of a line's numbers are filled whole, not zeroed first, and a
// single number is made as DumpNumber{}.
struct DumpNumber {
    bool negative;
    bool beyond;
    uint64_t magnitude;
};

// The number at p (not beyond end), *after where its digits end.  Within a
// dump line's field (inside_field) a TAB ends the field, so only the other
// blanks are skipped.
inline DumpNumber ReadDumpNumberAt(const char* p, const char* end, bool inside_field,
                                   const char** after) {
    DumpNumber number{};
    while (p < end && IsDumpBlank(*p) && !(inside_field && *p == '\t')) {
        ++p;
    }
    if (p < end && (*p == '+' || *p == '-')) {
        number.negative = *p == '-';
        ++p;
    }
    // Nineteen digits never leave 64 bits: only the digits beyond are checked.
    const char* unchecked_end = end - p > 19 ? p + 19 : end;
    for (; p < unchecked_end && *p >= '0' && *p <= '9'; ++p) {
        number.magnitude = number.magnitude * 10 + static_cast<uint64_t>(*p - '0');
    }
    constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
    for (; p < end && *p >= '0' && *p <= '9'; ++p) {
        const uint64_t digit = static_cast<uint64_t>(*p - '0');
        if (number.magnitude > (kMax - digit) / 10) {
            // Beyond 64 bits: the digits that follow change nothing.
            number.beyond = true;
            number.magnitude = kMax;
            break;
        }
        number.magnitude = number.magnitude * 10 + digit;
    }
    *after = p;
    return number;
}

inline DumpNumber ReadDumpNumber(std::string_view text) {
    const char* after = nullptr;
    return ReadDumpNumberAt(text.data(), text.data() + text.size(), false, &after);
}

// An unsigned field of the given largest value: beyond it the largest value,
// a minus sign wraps around.
inline uint64_t DumpUnsigned(const DumpNumber& number, uint64_t largest) {
    if (number.beyond || number.magnitude > largest) {
        return largest;
    }
    return number.negative ? (0 - number.magnitude) & largest : number.magnitude;
}

// A signed field: beyond the 32-bit range the nearest limit.
inline int32_t DumpInt32(const DumpNumber& number) {
    constexpr uint64_t kMaxPositive = std::numeric_limits<int32_t>::max();
    if (number.negative) {
        return number.magnitude > kMaxPositive ? std::numeric_limits<int32_t>::min()
                                               : -static_cast<int32_t>(number.magnitude);
    }
    return number.magnitude > kMaxPositive ? std::numeric_limits<int32_t>::max()
                                           : static_cast<int32_t>(number.magnitude);
}

// The unsigned fields of the text, as a record reads them.
inline uint32_t ReadDumpUInt32(std::string_view text) {
    return static_cast<uint32_t>(
        DumpUnsigned(ReadDumpNumber(text), std::numeric_limits<uint32_t>::max()));
}

inline uint64_t ReadDumpUInt64(std::string_view text) {
    return DumpUnsigned(ReadDumpNumber(text), std::numeric_limits<uint64_t>::max());
}
