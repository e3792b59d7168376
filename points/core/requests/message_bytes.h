// The byte form of the messages that points post: little-endian 32-bit
// fields, whatever the host.
#pragma once

#include <bit>
#include <cstdint>

#include "foundation/files/little_endian.h"
#include "points/core/point_base_records.h"

inline void PutMessageInt(uint8_t* at, int32_t value) {
    PutLE32(at, static_cast<uint32_t>(value));
}

// The float's 32 bits as one little-endian field.
inline void PutMessageFloat(uint8_t* at, float value) {
    PutLE32(at, std::bit_cast<uint32_t>(value));
}

inline constexpr int32_t kOpSourceSize = 12;

// 0: kind (byte); 1..3: 0; 4: id; 8: flag (byte); 9..11: 0.
inline void PutOpSource(uint8_t* at, const OpSource_t& source) {
    at[0] = source.kind;
    at[1] = at[2] = at[3] = 0;
    PutMessageInt(at + 4, source.id);
    at[8] = source.flag;
    at[9] = at[10] = at[11] = 0;
}
