// Little-endian 32-bit fields of stored bytes: the gzip trailer, the flash
// file words, the battery-backed RAM image, task messages.  Built from the
// bytes one by one, so the stored form means the same on any host.
#pragma once

#include <cstdint>

inline uint32_t GetLE32(const uint8_t* at) {
    return uint32_t{at[0]} | uint32_t{at[1]} << 8 | uint32_t{at[2]} << 16 | uint32_t{at[3]} << 24;
}

inline void PutLE32(uint8_t* at, uint32_t value) {
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
    at[2] = static_cast<uint8_t>(value >> 16);
    at[3] = static_cast<uint8_t>(value >> 24);
}
