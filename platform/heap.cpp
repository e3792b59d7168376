#include "platform/heap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

namespace {

// Blocks below this come from the heap, never from a mapping of their own
// (the C library's largest such setting).
constexpr int kMappedBlockBytes = 32 * 1024 * 1024;
// Each growth of a heap adds this much room beyond the request.
constexpr int kGrowthBytes = 64 * 1024 * 1024;
// Freed room at a heap's end is given back only beyond this much.
constexpr int kKeptFreeBytes = 1024 * 1024 * 1024;

}  // namespace

void TuneHeapForBulkWork() {
#if defined(__GLIBC__)
    ::mallopt(M_MMAP_THRESHOLD, kMappedBlockBytes);
    ::mallopt(M_TOP_PAD, kGrowthBytes);
    ::mallopt(M_TRIM_THRESHOLD, kKeptFreeBytes);
#endif
}

}  // namespace platform
