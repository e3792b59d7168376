// The bytes of a history dump as the export's workers read them: each worker
// reads the part of the file it splits into a window of its own, which it
// keeps from part to part, so that the file's bytes pass through memory that
// is already the process's instead of fresh pages as large as the file.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/host_error.h"

// Bytes of the C heap, grown in place where the heap can.
struct DumpBytesFree {
    void operator()(char* bytes) const { std::free(bytes); }
};
using DumpByteBuffer = std::unique_ptr<char[], DumpBytesFree>;

// Room for n bytes (at least one), or null.
DumpByteBuffer NewDumpBytes(size_t n);

// The packed forms of the parts of a dump, held together: one block as
// large as the file, which the parts take from in turn as they end, so that
// only the bytes taken are ever met (and the rows are made from one block of
// large pages); a part that finds it full (the file grew) gets a block of
// its own.
class DumpPackedStore {
public:
    // Room for the parts, the block of room bytes among it; false when the
    // memory cannot be had.
    [[nodiscard]] bool Reserve(size_t parts, size_t room);
    // Room for the part's n bytes, on the part's own thread; null when the
    // memory ran out.
    char* Take(size_t part, size_t n);
    // Gives the block's room beyond what the parts took back, once they
    // all ended.
    void Shrink();
    const char* Part(size_t part) const { return parts_[part]; }

private:
    DumpByteBuffer block_;
    size_t room_ = 0;
    std::atomic<size_t> used_{0};
    std::vector<char*> parts_;
    std::vector<size_t> at_;           // where each part's bytes start in the block
    std::vector<DumpByteBuffer> own_;  // of the parts that found the block full
};

// The file's bytes from a place on, as many as asked and the file holds.
class DumpWindow {
public:
    // Holds the bytes [from, to) of the open file, or those up to its end;
    // false when a read failed (error() says why) or the memory ran out
    // (error() kNone).
    [[nodiscard]] bool Read(int fd, size_t from, size_t to);
    // Reads on until the window holds the byte at the place or the file
    // ended; false as Read.
    [[nodiscard]] bool ReadTo(size_t place);

    // Where the bytes held start in the file and end (just after the last).
    size_t From() const { return from_; }
    size_t End() const { return from_ + held_; }
    // True once a read met the end of the file: End() is where it ends.
    bool Ended() const { return ended_; }
    char* Bytes() { return bytes_.get(); }
    const platform::HostError& Error() const { return error_; }
    // Gives back room beyond the usual part, after a long line.
    void Trim(size_t most);

private:
    int fd_ = -1;
    size_t from_ = 0;
    size_t held_ = 0;
    size_t room_ = 0;
    bool ended_ = false;
    platform::HostError error_;
    DumpByteBuffer bytes_;
};
