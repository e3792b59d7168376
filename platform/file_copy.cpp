#include "platform/file_copy.h"

#include <memory>
#include <new>

#include "platform/atomic_file.h"
#include "platform/file_copy_host.h"
#include "platform/host_file.h"

namespace platform {

namespace {

// A read buffer that stays within the processor's caches.
constexpr size_t kChunk = 128 * 1024;

bool CopyThroughBuffer(int in, AtomicFile* out, int64_t* copied, CopyFailure* failure) {
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[kChunk]);
    if (buffer == nullptr) {
        failure->error = HostError{HostReason::kNoMemory, 0};
        return false;
    }
    while (true) {
        const int64_t got = HostRead(in, buffer.get(), kChunk);
        if (got == 0) {
            return true;
        }
        if (got < 0) {
            failure->source = true;
            failure->error = LastHostError();
            return false;
        }
        if (!out->Write(buffer.get(), static_cast<size_t>(got))) {
            failure->error = out->LastError();
            return false;
        }
        *copied += got;
    }
}

}  // namespace

CopyResult CopyFileReplacing(std::u16string_view source, std::u16string_view target,
                             CopyFailure* failure) {
    CopyFailure unasked;
    CopyFailure* const why = failure != nullptr ? failure : &unasked;
    *why = CopyFailure{};
    // Only a regular file has an end to copy up to.
    HostScopedFd in(HostOpenInput(source, HostInputKind::kFile, &why->error));
    if (in.get() < 0) {
        why->source = true;
        return CopyResult::kFailed;
    }
    HostFileStatus opened;
    if (!HostFStat(in.get(), &opened)) {
        why->source = true;
        why->error = LastHostError();
        return CopyResult::kFailed;
    }
    AtomicFile out;
    if (!out.Open(Utf16ToUtf8(target), opened.permissions, HostFolderPlace::kInWorkingDir)) {
        why->error = out.LastError();
        return out.LeftWorkingDir() ? CopyResult::kOutsideWorkingDir : CopyResult::kFailed;
    }
    // A copy is checked write by write and at its close, like the system's
    // own copy; it is not pushed to the medium before the rename.
    out.SkipSyncOnCommit();
    int64_t copied = 0;
    switch (HostCopyInKernel(in.get(), out.Descriptor(), &copied)) {
        case KernelCopy::kDone:
            break;
        case KernelCopy::kUnsupported:
            if (!CopyThroughBuffer(in.get(), &out, &copied, why)) {
                return CopyResult::kFailed;  // the temporary file goes with `out`
            }
            break;
        case KernelCopy::kFailed:
            why->error = LastHostError();
            return CopyResult::kFailed;
    }
    // A source cut, grown or rewritten meanwhile would give a file that is
    // neither version.
    if (!HostReadAsOpened(in.get(), opened, copied)) {
        return CopyResult::kSourceChanged;  // the temporary file goes with `out`
    }
    if (out.Commit()) {
        return CopyResult::kCopied;
    }
    why->error = out.LastError();
    return out.LeftWorkingDir() ? CopyResult::kOutsideWorkingDir : CopyResult::kFailed;
}

}  // namespace platform
