// Copies of the few bytes of a short text, where a library call per copy
// costs more than the copy: a few words or bytes, overlapping where the
// count is not a multiple of them.
#pragma once

#include <cstddef>
#include <cstring>

// Copies the n bytes from `from` to `to` (which do not overlap); no byte is
// read or written beyond the n.
[[gnu::always_inline]] inline void CopyFewBytes(char* to, const char* from, size_t n) {
    if (n >= 16) {
        for (size_t i = 0; i + 16 < n; i += 16) {
            std::memcpy(to + i, from + i, 16);
        }
        std::memcpy(to + n - 16, from + n - 16, 16);
    } else if (n >= 8) {
        std::memcpy(to, from, 8);
        std::memcpy(to + n - 8, from + n - 8, 8);
    } else if (n >= 4) {
        std::memcpy(to, from, 4);
        std::memcpy(to + n - 4, from + n - 4, 4);
    } else if (n > 0) {
        to[0] = from[0];
        to[n / 2] = from[n / 2];
        to[n - 1] = from[n - 1];
    }
}
