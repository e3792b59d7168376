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
    why->source_opened = true;
    HostFileStatus opened;
    if (!HostFStat(in.get(), &opened)) {
        why->source = true;
        why->error = LastHostError();
        return CopyResult::kFailed;
    }
    // The copy is made with the source's bits and, over an older file,
    // keeps no more of that file's mode than the source has: a target made
    // beforehand, open to everyone, gives a private source's copy away.
    AtomicFile out;
    if (!out.Open(Utf16ToUtf8(target), opened.permissions, HostFolderPlace::kInWorkingDir,
                  ReplacedMode::kNoWider)) {
        why->error = out.LastError();
        return out.LeftWorkingDir() ? CopyResult::kOutsideWorkingDir : CopyResult::kFailed;
    }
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
    // neither version.  The commit pushes the copy to the medium before it
    // takes the target's name, as every file the program writes.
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
