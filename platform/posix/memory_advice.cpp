#include "platform/memory_advice.h"

#include <sys/mman.h>

#include <cstdint>

namespace platform {

namespace {

// The size of a transparent huge page on the hosts we run on.
constexpr uintptr_t kLargePage = uintptr_t{2} << 20;

}  // namespace

void AdviseFilledWhole(void* block, size_t bytes) {
    if (block == nullptr) {
        return;
    }
    // Only the large pages wholly inside the block: the advice must not
    // reach memory the caller does not own.
    const uintptr_t start = reinterpret_cast<uintptr_t>(block);
    if (bytes > UINTPTR_MAX - start) {
        return;
    }
    const uintptr_t first = (start + kLargePage - 1) & ~(kLargePage - 1);
    const uintptr_t last = (start + bytes) & ~(kLargePage - 1);
    if (last <= first) {
        return;
    }
    // A host without transparent huge pages refuses; the block works alike.
    (void)::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

}  // namespace platform
