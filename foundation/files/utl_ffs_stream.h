// A compressed controller file read and written as text lines: the
// text-block files.  Lines are formatted into a format buffer (given at
// construction, or an internal one of 128 bytes) before they are written.
#pragma once

#include <cstdint>

#include "foundation/files/utl_ffs.h"

class CUtlFFSStream : public CUtlFFS {
public:
    // format_buffer null (or size <= 0): the internal 128-byte buffer.
    explicit CUtlFFSStream(char* format_buffer = nullptr, int32_t format_size = 0);

    // "r" read, "r+" read and write, "w" and "w+" start empty (the file is
    // rewritten on close); any other mode kFfsErrInvalid.  0 or a code.
    [[nodiscard]] int32_t Open(const char* mode, const char* path);
    // Reads until a newline has been read or n - 1 bytes have been read; the
    // bytes, the newline included, are followed by a NUL.  The buffer, or
    // null once a byte cannot be read: a last line without newline is not
    // returned.
    char* Gets(char* buffer, int32_t n);
    // Formats into the format buffer and writes the text; the count written,
    // or kFfsErrState when the text does not fit the buffer (nothing is then
    // written).
    int32_t Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // The line readers may look at the bytes ahead in place and move on past
    // the ones they took.
    using CUtlFFS::PeekReadable;
    using CUtlFFS::Skip;

private:
    static constexpr int32_t kInternalFormatSize = 128;

    char* format_;
    int32_t format_size_;
    char internal_[kInternalFormatSize] = {};
};
