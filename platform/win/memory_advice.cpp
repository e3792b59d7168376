#include "platform/memory_advice.h"

namespace platform {

// Large pages on this host need a privilege the program does not hold:
// the block keeps the usual pages.
void AdviseFilledWhole(void*, size_t) {}

// The pages come as the block is first written.
void ReadyForWriting(void*, size_t) {}

// The pages stay until the block is freed.
void GiveBack(void*, size_t) {}

// The process heap gives its memory back as it sees fit.
void GiveBackFreedMemory() {}

// The heap keeps its usual growth and pages.
LargeHeapGrowth::LargeHeapGrowth(size_t) {}
LargeHeapGrowth::~LargeHeapGrowth() = default;
void HeapGrown() {}

// The process heap holds no arenas per thread.
void FitHeapToAddressLimit() {}

}  // namespace platform
