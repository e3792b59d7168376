#include "platform/memory_advice.h"

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>

#include "platform/thread.h"

namespace platform {

namespace {

// The size of a transparent huge page on the hosts we run on.
constexpr uintptr_t kLargePage = kLargePageBytes;

// The pages of `page` bytes wholly inside the block, or an empty range.
struct PageRange {
    uintptr_t first = 0;
    uintptr_t last = 0;
};

PageRange WholePagesIn(void* block, size_t bytes, uintptr_t page) {
    const uintptr_t start = reinterpret_cast<uintptr_t>(block);
    if (block == nullptr || start > UINTPTR_MAX - page || bytes > UINTPTR_MAX - start) {
        return {};
    }
    const uintptr_t first = (start + page - 1) & ~(page - 1);
    const uintptr_t last = (start + bytes) & ~(page - 1);
    return last > first ? PageRange{first, last} : PageRange{};
}

}  // namespace

void AdviseFilledWhole(void* block, size_t bytes) {
    // Only a block that holds a large page takes the advice.  It is a mark
    // on the mapping, not a change of content, and it covers the block's
    // pages whole, the first and the last too: a block mapped by itself
    // stays one mapping, which grows in place (a mapping cut in parts by
    // the mark cannot, and its growth copies it, with old and new held at
    // once).
    if (WholePagesIn(block, bytes, kLargePage).last == 0) {
        return;
    }
    static const long page = ::sysconf(_SC_PAGESIZE);
    const uintptr_t size = page > 0 ? static_cast<uintptr_t>(page) : uintptr_t{4096};
    const uintptr_t start = reinterpret_cast<uintptr_t>(block);
    const uintptr_t first = start & ~(size - 1);
    const uintptr_t last = (start + bytes + size - 1) & ~(size - 1);
    // A host without transparent huge pages refuses; the block works alike.
    (void)::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

void ReadyForWriting(void* block, size_t bytes) {
    static const long page = ::sysconf(_SC_PAGESIZE);
    const PageRange range =
        WholePagesIn(block, bytes, page > 0 ? static_cast<uintptr_t>(page) : uintptr_t{4096});
    if (range.last > range.first) {
        // Older kernels refuse the advice; the pages then come on first write.
        (void)::madvise(reinterpret_cast<void*>(range.first), range.last - range.first,
                        MADV_POPULATE_WRITE);
    }
}

void GiveBack(void* block, size_t bytes) {
    // Whole large pages only: a part of one would split it.
    const PageRange range = WholePagesIn(block, bytes, kLargePage);
    if (range.last > range.first) {
        (void)::madvise(reinterpret_cast<void*>(range.first), range.last - range.first,
                        MADV_DONTNEED);
    }
}

void GiveBackFreedMemory() {
#if defined(__GLIBC__)
    (void)malloc_trim(0);
#endif
}

// glibc serves a block below its mmap threshold from the heap at the
// program break, and raises the threshold to the size of a mapped block
// that is freed.  A block of kReserve bytes taken from the heap, advised and
// freed at once leaves that much new memory at the heap's top, where the
// next small blocks are carved: as large pages.  The threshold is raised
// once by a mapped block freed, as glibc raises it itself after any block of
// that size.
#if defined(__GLIBC__)

namespace {

constexpr size_t kReserve = size_t{16} << 20;
constexpr size_t kRaise = kReserve + (size_t{1} << 20);

// The memory of each reserve is readied for writing by a thread of its own
// while the blocks are made, so that their page faults are taken beside
// the work; readying leaves what the memory holds as it is.
struct HeapAdvice {
    std::mutex mutex;
    std::condition_variable changed;
    int32_t users = 0;
    uintptr_t reserved_to = 0;  // the program break after the last reserve
    uintptr_t ready_from = 0;   // the part of the last reserve not yet readied
    uintptr_t ready_to = 0;
    bool stopping = false;
    std::unique_ptr<Thread> readier;
};

// Never destroyed: a process that ends while a growth lives (a fatal error
// in the middle of a load) must not wait for the thread.
HeapAdvice& TheHeapAdvice() {
    static HeapAdvice& advice = *new HeapAdvice;
    return advice;
}

uintptr_t ProgramBreak() {
    return reinterpret_cast<uintptr_t>(::sbrk(0));
}

void ReadyReserves(void*) {
    HeapAdvice& advice = TheHeapAdvice();
    std::unique_lock lock(advice.mutex);
    for (;;) {
        advice.changed.wait(lock,
                            [&] { return advice.stopping || advice.ready_from < advice.ready_to; });
        if (advice.stopping) {
            return;
        }
        const uintptr_t from = advice.ready_from;
        const uintptr_t to = std::min(advice.ready_to, from + kLargePage);
        advice.ready_from = to;
        lock.unlock();
        ReadyForWriting(reinterpret_cast<void*>(from), to - from);
        lock.lock();
    }
}

// Under the advice's lock.
void Reserve(HeapAdvice& advice) {
    void* block = std::malloc(kReserve);
    if (block == nullptr) {
        return;  // the heap grows as it always does
    }
    AdviseFilledWhole(block, kReserve);
    const auto from = reinterpret_cast<uintptr_t>(block);
    std::free(block);
    advice.reserved_to = ProgramBreak();
    advice.ready_from = from;
    advice.ready_to = std::min(from + kReserve, advice.reserved_to);
    advice.changed.notify_all();
}

}  // namespace

LargeHeapGrowth::LargeHeapGrowth(size_t bytes) {
    if (bytes < kReserve) {
        return;  // too little for large pages to pay
    }
    HeapAdvice& advice = TheHeapAdvice();
    std::lock_guard lock(advice.mutex);
    active_ = true;
    if (advice.users++ == 0) {
        advice.stopping = false;
        advice.readier = std::make_unique<Thread>();
        // Without the thread the pages come as the blocks are made.
        (void)advice.readier->Start(ReadyReserves, nullptr);
        void* volatile raise = std::malloc(kRaise);
        std::free(raise);
        Reserve(advice);
    }
}

LargeHeapGrowth::~LargeHeapGrowth() {
    if (!active_) {
        return;
    }
    HeapAdvice& advice = TheHeapAdvice();
    std::unique_ptr<Thread> readier;
    {
        std::lock_guard lock(advice.mutex);
        if (--advice.users > 0) {
            return;
        }
        advice.stopping = true;
        advice.ready_from = advice.ready_to = 0;
        readier = std::move(advice.readier);
    }
    advice.changed.notify_all();
    readier.reset();  // waits for the thread
}

void HeapGrown() {
    HeapAdvice& advice = TheHeapAdvice();
    std::lock_guard lock(advice.mutex);
    // The heap grew beyond the last reserve: it is used up.
    if (advice.users > 0 && ProgramBreak() > advice.reserved_to) {
        Reserve(advice);
    }
}

#else

LargeHeapGrowth::LargeHeapGrowth(size_t) {}
LargeHeapGrowth::~LargeHeapGrowth() = default;
void HeapGrown() {}

#endif

void FitHeapToAddressLimit() {
#if defined(__GLIBC__)
    // Each arena reserves 64 MB of address space (twice that while it is
    // made), and a process makes one for each thread up to eight a core.
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return;
    }
    constexpr rlim_t kPerArena = rlim_t{1} << 30;
    const rlim_t arenas = std::clamp<rlim_t>(limit.rlim_cur / kPerArena, 1, 64);
    (void)mallopt(M_ARENA_MAX, static_cast<int>(arenas));
#endif
}

}  // namespace platform
