// The byte form of the messages that points post: little-endian 32-bit
// fields, whatever the host.
#pragma once

#include <cstdint>

inline void PutMessageInt(uint8_t* at, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int k = 0; k < 4; ++k) {
        at[k] = static_cast<uint8_t>(bits >> (8 * k));
    }
}
