// CUtlVarBuf: a growable byte buffer that grows in whole steps; the gzip
// writer and reader collect their output in it.  Running out of memory takes
// the raw blocks' failure path (RawMemoryRanOut: handed over where the
// program does so, the buffer as it was), else the fatal-error exit.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/base/root_object.h"

class CUtlVarBuf : public CFrmRootObject {
public:
    // A block of step bytes, none used.  A step below 1 is taken as 1.
    explicit CUtlVarBuf(size_t step);
    CUtlVarBuf(const CUtlVarBuf& other);
    ~CUtlVarBuf() override;

    // Takes the other's capacity, step, used bytes and content.
    CUtlVarBuf& operator=(const CUtlVarBuf& other);

    // Copies n bytes after the used ones.  When they do not fit, the
    // capacity becomes step x ((used + n + 1) / step + 1).
    void Append(const void* bytes, size_t n);

    // Room for n bytes after the used ones, grown as Append grows it; the
    // first unused byte.  The bytes written there count once committed.
    uint8_t* Extend(size_t n);
    // Counts n more bytes as used (written after the used ones); more than
    // the capacity holds ends the process.
    void Commit(size_t n);

    // Back to one step of capacity, none used.
    void Reset();

    // Hands the block (from malloc, holding the used bytes) to the caller,
    // who frees it with free; the buffer is left without a block, none
    // used, and grows anew on the next Append.  Null when nothing is used.
    uint8_t* Release();

    const uint8_t* GetData() const { return data_; }
    uint8_t* GetData() { return data_; }
    size_t GetLength() const { return used_; }
    size_t GetCapacity() const { return capacity_; }
    size_t GetStep() const { return step_; }

private:
    // Resizes the block to exactly n bytes (at least one is allocated).
    void Resize(size_t n);

    uint8_t* data_ = nullptr;
    size_t capacity_ = 0;
    size_t used_ = 0;
    size_t step_ = 1;
};
