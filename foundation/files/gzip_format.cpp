#include "foundation/files/gzip_format.h"

#include <cstring>

namespace gzip_format {

namespace {

// Moves past a NUL-terminated field; false when no NUL comes before the end.
bool SkipText(const unsigned char* data, size_t n, size_t* at) {
    const void* nul = std::memchr(data + *at, 0, n - *at);
    if (nul == nullptr) {
        return false;
    }
    *at = static_cast<size_t>(static_cast<const unsigned char*>(nul) - data) + 1;
    return true;
}

}  // namespace

int64_t SkipHeader(const unsigned char* data, size_t n) {
    if (data == nullptr || n < kHeaderSize || data[0] != 0x1F || data[1] != 0x8B || data[2] != 8) {
        return -1;
    }
    const unsigned flags = data[3];
    if (flags & kFlagsReserved) {
        return -1;
    }
    size_t at = kHeaderSize;  // time, extra flags and operating system skipped
    if (flags & kFlagExtra) {
        if (n - at < 2) {
            return -1;
        }
        const size_t extra = static_cast<size_t>(data[at]) | static_cast<size_t>(data[at + 1]) << 8;
        at += 2;
        if (n - at < extra) {
            return -1;
        }
        at += extra;
    }
    if ((flags & kFlagName) && !SkipText(data, n, &at)) {
        return -1;
    }
    if ((flags & kFlagComment) && !SkipText(data, n, &at)) {
        return -1;
    }
    if (flags & kFlagHeaderCrc) {
        if (n - at < 2) {
            return -1;
        }
        at += 2;
    }
    if (at >= n) {
        return -1;
    }
    return static_cast<int64_t>(at);
}

GzipFault HeaderFault(const unsigned char* data, size_t n) {
    if (data == nullptr || n < 2 || data[0] != 0x1F || data[1] != 0x8B) {
        return GzipFault::kNotGzip;
    }
    if (n >= kHeaderSize && (data[2] != 8 || (data[3] & kFlagsReserved) != 0)) {
        return GzipFault::kDamaged;
    }
    // A sound start whose fields run past the end, or with nothing behind.
    return GzipFault::kEndsEarly;
}

}  // namespace gzip_format
