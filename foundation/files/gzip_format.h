// The framing of the one gzip member that a compressed controller file
// holds: a 10-byte header, raw deflate data, then the CRC-32 and the length
// (modulo 2^32) of the uncompressed bytes, both little-endian.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/files/little_endian.h"

namespace gzip_format {

inline constexpr size_t kHeaderSize = 10;
inline constexpr size_t kTrailerSize = 8;

// The header this system writes: magic, deflate, no flags, no time, no extra
// flags, operating-system field 0.
inline constexpr unsigned char kHeader[kHeaderSize] = {0x1F, 0x8B, 8, 0, 0, 0, 0, 0, 0, 0};

// Header flag bits.
inline constexpr unsigned kFlagHeaderCrc = 0x02;
inline constexpr unsigned kFlagExtra = 0x04;
inline constexpr unsigned kFlagName = 0x08;
inline constexpr unsigned kFlagComment = 0x10;
inline constexpr unsigned kFlagsReserved = 0xE0;

// Why a member does not check, for what a run says of a file that could
// not be read.
enum class GzipFault : int32_t {
    kNone,
    kNotGzip,    // it does not begin with the gzip magic: no gzip file at all
    kEndsEarly,  // it ends inside its header, its deflate data or its trailer
    kDamaged,    // another method, reserved flags, deflate data that does not
                 // inflate, or a CRC or length that differs
    kTooLarge,   // it inflates to more than 2^31 - 1 bytes
};

// The fault of a header that SkipHeader refuses.
GzipFault HeaderFault(const unsigned char* data, size_t n);

// Checks the header at the start of the n bytes and returns the offset of
// the deflate data behind it, or -1: wrong magic or method, a reserved flag,
// or a field that runs past the end (no byte beyond n is read).  The data
// must not be empty: a header with nothing behind it is -1 too.
int64_t SkipHeader(const unsigned char* data, size_t n);

}  // namespace gzip_format
