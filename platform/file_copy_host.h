// The host's part of the file copy: a copy inside the kernel where it has one.
#pragma once

#include <cstdint>

namespace platform {

enum class KernelCopy { kDone, kUnsupported, kFailed };

// Copies the rest of `in` to `out` inside the kernel, adding the bytes
// copied to *copied.  kUnsupported, with nothing written, when the host or
// the file systems cannot do it, or when nothing was copied at all: some
// files (those that report a size of 0 among them) give their bytes only to
// plain reads.
KernelCopy HostCopyInKernel(int in, int out, int64_t* copied);

}  // namespace platform
