/*
 * Reads and writes text lines in the memory-held content of a compressed controller file. Open
 * maps a mode string to the flags of the base class, Gets copies one line out of the content, and
 * Printf formats into one buffer and hands the text to Write in a single call. Reading and writing
 * share one position, so in "r+" a Printf after a Gets overwrites what follows the line just read.
 */
#include "foundation/files/utl_ffs_stream.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "foundation/files/ffs_ops.h"

CUtlFFSStream::CUtlFFSStream(char* format_buffer, int32_t format_size)
    : CUtlFFS(true), format_(format_buffer), format_size_(format_size) {
    if (format_ == nullptr || format_size_ <= 0) {
        format_ = internal_;
        format_size_ = kInternalFormatSize;
    }
}

int32_t CUtlFFSStream::Open(const char* mode, const char* path) {
    static const struct {
        const char* text;
        int32_t flags;
    } kModes[] = {
        {"r", kFfsRead},
        {"r+", kFfsReadWrite},
        {"w", kFfsStartEmpty | kFfsWrite},
        {"w+", kFfsStartEmpty | kFfsReadWrite},
    };
    for (const auto& m : kModes) {
        if (mode != nullptr && std::strcmp(mode, m.text) == 0) {
            const int32_t rc = CUtlFFS::Open(path, m.flags);
            if (rc == 0 && (m.flags & kFfsStartEmpty)) {
                Truncate();
            }
            return rc;
        }
    }
    return kFfsErrInvalid;
}

char* CUtlFFSStream::Gets(char* buffer, int32_t n) {
    if (buffer == nullptr || n <= 0) {
        return nullptr;
    }
    // The same bytes as reading one at a time would give, scanned in place.
    const unsigned char* data = nullptr;
    const int32_t available = PeekReadable(&data);
    const int32_t limit = n - 1;
    const int32_t scan = available < limit ? available : limit;
    const void* newline = scan > 0 ? std::memchr(data, '\n', static_cast<size_t>(scan)) : nullptr;
    const int32_t count =
        newline != nullptr
            ? static_cast<int32_t>(static_cast<const unsigned char*>(newline) - data) + 1
            : scan;
    if (count > 0) {
        std::memcpy(buffer, data, static_cast<size_t>(count));
        Skip(count);
    }
    // With n = 1 the limit is 0: nothing is used up, and the result is an empty string even at the
    // end of the content.
    buffer[count] = '\0';
    // Without a newline the line is whole only when the buffer is full.
    return newline != nullptr || count == limit ? buffer : nullptr;
}

int32_t CUtlFFSStream::Printf(const char* format, ...) {
    if (format == nullptr) {
        return kFfsErrInvalid;
    }
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(format_, static_cast<size_t>(format_size_), format, args);
    va_end(args);
    // vsnprintf returns the full length without the NUL, so 127 characters fit a 128-byte buffer
    // and 128 do not.
    if (length < 0 || length >= format_size_) {
        return kFfsErrState;
    }
    return Write(length, format_);
}
