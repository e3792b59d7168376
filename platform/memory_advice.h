// Advice to the host on how a large block of memory will be used.  Only a
// hint: the block's content and its lifetime stay the caller's, and a host
// that takes no advice changes nothing.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// The size of a large page where the host has them: a block that starts on
// such a bound is covered by large pages from its first byte on.
inline constexpr size_t kLargePageBytes = size_t{2} << 20;

// The block (not yet written) is about to be filled whole, front to back:
// the host may back it with large pages, so that filling it takes far fewer
// page faults.  Blocks too small to hold a large page are left as they are.
void AdviseFilledWhole(void* block, size_t bytes);

// The pages of the block (memory the caller owns, written or not) are made
// ready for writing now, so that a later write into them takes no page
// fault; what the block holds is left as it is.  Only whole pages inside the
// block; a host that cannot do it leaves them to be made on first write.
void ReadyForWriting(void* block, size_t bytes);

// The block's content is no longer needed: the host may take back the large
// pages wholly inside it at once, for the memory that is made next.  They
// read as zeros after; the block itself stays the caller's, to be freed as
// usual.
void GiveBack(void* block, size_t bytes);

// The memory of the blocks freed so far, wherever in the heap they lie, is
// handed back to the host now, on the calling thread, rather than by the
// frees to come (the process's end among them).  A heap that hands nothing
// back between its blocks changes nothing.
void GiveBackFreedMemory();

// A stretch of work that makes many small blocks, about `bytes` in all
// (16 MB or more, else nothing changes): while the object lives, the heap
// keeps new memory at its top that may come as large pages, readied for
// writing by a thread of its own beside the work and renewed at each call
// of HeapGrown once used, so that the blocks made there take far fewer page
// faults.  Only a hint: the blocks work alike on a host that takes none of
// it.
class LargeHeapGrowth {
public:
    explicit LargeHeapGrowth(size_t bytes);
    ~LargeHeapGrowth();
    LargeHeapGrowth(const LargeHeapGrowth&) = delete;
    LargeHeapGrowth& operator=(const LargeHeapGrowth&) = delete;

private:
    bool active_ = false;
};

// While a LargeHeapGrowth lives, renews the heap's new memory in large pages
// where the blocks made since used it up; nothing otherwise.  Cheap where
// the heap has not grown: call it every few blocks.
void HeapGrown();

// Under a limit on the process's address space, the heap keeps to fewer
// arenas of its own per thread (each holds much address space before it
// holds a block), so that what the limit allows serves the blocks and the
// threads' stacks: one arena for each GB of the limit, at least one.  Without
// a limit, or on a host whose heap holds no such arenas, nothing changes.
// Called first thing at the start, before any thread is made.
void FitHeapToAddressLimit();

}  // namespace platform
