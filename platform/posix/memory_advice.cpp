#include "platform/memory_advice.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace platform {

namespace {

// The size of a transparent huge page on the hosts we run on.
constexpr uintptr_t kLargePage = uintptr_t{2} << 20;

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
    // Only the large pages wholly inside the block: the advice must not
    // reach memory the caller does not own.
    const PageRange range = WholePagesIn(block, bytes, kLargePage);
    if (range.last > range.first) {
        // A host without transparent huge pages refuses; the block works alike.
        (void)::madvise(reinterpret_cast<void*>(range.first), range.last - range.first,
                        MADV_HUGEPAGE);
    }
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

}  // namespace platform
