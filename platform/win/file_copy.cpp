#include "platform/file_copy_host.h"

namespace platform {

KernelCopy HostCopyInKernel(int /*in*/, int /*out*/, int64_t* /*copied*/) {
    // The copy reads and writes through the program's own buffer, into the
    // hidden temporary file that the system removes with a killed process.
    return KernelCopy::kUnsupported;
}

}  // namespace platform
