// The byte form of the messages that points post: little-endian 32-bit
// fields, whatever the host.
#pragma once

#include <cstdint>

#include "foundation/files/little_endian.h"

inline void PutMessageInt(uint8_t* at, int32_t value) {
    PutLE32(at, static_cast<uint32_t>(value));
}
