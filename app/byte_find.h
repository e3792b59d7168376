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
