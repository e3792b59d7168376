// Advice to the host on how a large block of memory will be used.  Only a
// hint: the block's content and its lifetime stay the caller's, and a host
// that takes no advice changes nothing.
#pragma once

#include <cstddef>

namespace platform {

// The block (not yet written) is about to be filled whole, front to back:
// the host may back it with large pages, so that filling it takes far fewer
// page faults.  Blocks too small to hold a large page are left as they are.
void AdviseFilledWhole(void* block, size_t bytes);

// The pages of the block (memory the caller owns, written or not) are made
// ready for writing now, so that a later write into them takes no page
// fault; what the block holds is left as it is.  Only whole pages inside the
// block; a host that cannot do it leaves them to be made on first write.
void ReadyForWriting(void* block, size_t bytes);

}  // namespace platform
