// The bytes of a history dump, read whole: the file's parts are read side by
// side by the export's workers, and a file that grew past the size it gave
// is read on to its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/host_error.h"

// Bytes of the C heap, so that what the reading no longer needs can be
// given back (ShrinkDumpBytes).
struct DumpBytesFree {
    void operator()(char* bytes) const { std::free(bytes); }
};
using DumpByteBuffer = std::unique_ptr<char[], DumpBytesFree>;

struct DumpBytes {
    DumpByteBuffer data;
    size_t size = 0;
    // A read failed: size counts the bytes before the part that failed.
    bool read_failed = false;
    // Why the open or the read failed, as the host said it.
    platform::HostError error;
};

// What the reader is told as the file's first parts arrive, in order, on
// the calling thread: the bytes from the start of the file that were read
// whole so far.  A status other than kJobDone ends the reading with it (no
// bytes held then), so a file refused by its first bytes is not read on.
using DumpBytesArrived = std::function<int32_t(std::string_view from_start)>;

// kJobDone (with read_failed set when a read failed), kJobInvalidData when
// the file cannot be opened (missing, or not a regular file; error says
// why), kJobCancelled,
// kJobOutputError when the memory for the bytes cannot be had, or the status
// with which arrived (null: none) ended the reading.  The cancel is asked as
// RunJobParts asks it.
int32_t ReadDumpBytes(std::u16string_view host_path, DumpBytes* bytes,
                      const std::function<bool()>& cancelled,
                      const DumpBytesArrived& arrived = nullptr);

// Keeps the first size bytes only (size <= bytes->size), giving the rest of
// the room back where the heap can; the bytes kept stay as they are.
void ShrinkDumpBytes(DumpBytes* bytes, size_t size);
