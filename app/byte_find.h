// The search of one byte value in the short runs of bytes between the
// separators of a dump line, where a library call per search costs more
// than the search: eight bytes are tested at a time.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

// The first byte c in [p, end), or end.  Inlined where it is called: the
// searches are short, and a call costs as much as one.
template <class Char>
[[gnu::always_inline]] inline Char* FindByte(Char* p, Char* const end, char c) {
    static_assert(sizeof(Char) == 1);
    if constexpr (std::endian::native == std::endian::little) {
        constexpr uint64_t kOnes = 0x0101010101010101;
        constexpr uint64_t kHighs = 0x8080808080808080;
        const uint64_t wanted = kOnes * static_cast<unsigned char>(c);
        while (end - p >= 8) {
            uint64_t word = 0;
            std::memcpy(&word, p, sizeof word);
            const uint64_t x = word ^ wanted;  // a byte c gives 0
            // The lowest byte flagged is the first zero byte; bytes above it
            // may be flagged wrongly, and are never looked at.
            const uint64_t zeros = (x - kOnes) & ~x & kHighs;
            if (zeros != 0) {
                return p + std::countr_zero(zeros) / 8;
            }
            p += 8;
        }
    }
    while (p < end && *p != c) {
        ++p;
    }
    return p;
}

// The count-th byte c (1 for the first) in [p, end), or end: eight bytes
// tested at a time, each byte c among them flagged in its own byte (no
// other byte is, so that several are counted in one word).
template <class Char>
[[gnu::always_inline]] inline Char* FindNthByte(Char* p, Char* const end, char c, int count) {
    static_assert(sizeof(Char) == 1);
    if constexpr (std::endian::native == std::endian::little) {
        constexpr uint64_t kOnes = 0x0101010101010101;
        constexpr uint64_t kLows = 0x7F7F7F7F7F7F7F7F;
        const uint64_t wanted = kOnes * static_cast<unsigned char>(c);
        while (end - p >= 8) {
            uint64_t word = 0;
            std::memcpy(&word, p, sizeof word);
            const uint64_t x = word ^ wanted;  // a byte c gives 0
            uint64_t found = ~(((x & kLows) + kLows) | x | kLows);
            for (; found != 0; found &= found - 1) {
                if (--count == 0) {
                    return p + std::countr_zero(found) / 8;
                }
            }
            p += 8;
        }
    }
    for (; p < end; ++p) {
        if (*p == c && --count == 0) {
            return p;
        }
    }
    return end;
}
