#include "platform/file_copy.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "platform/atomic_file.h"
#include "platform/host_file.h"

namespace platform {

namespace {

// A read buffer that stays within the processor's caches.
constexpr size_t kChunk = 128 * 1024;
// One kernel copy call moves at most this much, so a huge file goes in steps.
constexpr size_t kKernelStep = size_t{1} << 30;

enum class KernelCopy { kDone, kUnsupported, kFailed };

// Copies the rest of `in` to `out` inside the kernel.  kUnsupported, with
// nothing written, when the file systems cannot do it, or when nothing was
// copied at all: some files (those that report a size of 0 among them) give
// their bytes only to plain reads.
KernelCopy CopyInKernel(int in, int out) {
    bool any = false;
    while (true) {
        const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, kKernelStep, 0);
        if (n > 0) {
            any = true;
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

bool CopyThroughBuffer(int in, AtomicFile* out) {
    std::unique_ptr<char[]> buffer(new char[kChunk]);
    while (true) {
        const ssize_t got = ::read(in, buffer.get(), kChunk);
        if (got == 0) {
            return true;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (!out->Write(buffer.get(), static_cast<size_t>(got))) {
            return false;
        }
    }
}

}  // namespace

bool CopyFileReplacing(std::u16string_view source, std::u16string_view target) {
    // Only a regular file has an end to copy up to.
    HostScopedFd in(HostOpenInput(source));
    if (in.get() < 0) {
        return false;
    }
    AtomicFile out;
    if (!out.Open(Utf16ToUtf8(target))) {
        return false;
    }
    // A copy is checked write by write and at its close, like the system's
    // own copy; it is not pushed to the medium before the rename.
    out.SkipSyncOnCommit();
    switch (CopyInKernel(in.get(), out.Descriptor())) {
        case KernelCopy::kDone:
            break;
        case KernelCopy::kUnsupported:
            if (!CopyThroughBuffer(in.get(), &out)) {
                return false;  // the temporary file goes with `out`
            }
            break;
        case KernelCopy::kFailed:
            return false;
    }
    return out.Commit();
}

}  // namespace platform
