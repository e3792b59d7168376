#include <unistd.h>

#include <cerrno>
#include <cstddef>

#include "platform/file_copy_host.h"

namespace platform {

namespace {

// One kernel copy call moves at most this much, so a huge file goes in steps.
constexpr size_t kKernelStep = size_t{1} << 30;

}  // namespace

KernelCopy HostCopyInKernel(int in, int out, int64_t* copied) {
    bool any = false;
    while (true) {
        const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, kKernelStep, 0);
        if (n > 0) {
            any = true;
            *copied += n;
            continue;
        }
        if (n == 0) {
            return any ? KernelCopy::kDone : KernelCopy::kUnsupported;
        }
        if (errno == EINTR) {
            continue;
        }
        if (!any && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP ||
                     errno == EPERM)) {
            return KernelCopy::kUnsupported;
        }
        return KernelCopy::kFailed;
    }
}

}  // namespace platform
