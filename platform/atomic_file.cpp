#include "platform/atomic_file.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "platform/host_file.h"
#include "platform/temporary_name.h"
#include "platform/work_dir_links.h"

namespace platform {

namespace {

constexpr size_t kBufferSize = 64 * 1024;
// A file's bytes are handed to the system's write-back in steps of this
// size while it is being written, so that the commit's push to the medium
// waits for the last step only.
constexpr int64_t kWriteBackStep = 4 * 1024 * 1024;
constexpr int kNameTries = 64;

// Tries fresh temporary names for the target's name until take (a host call
// on the name: a result >= 0 or a result code) takes one; a name already
// taken costs one more try, up to kNameTries, any other failure ends it.
// The last result, *name being the name it took.
template <typename Take>
int TakeFreshName(const std::string& target_name, Take take, std::u16string* name) {
    int result = kHostExists;
    for (int attempt = 0; result == kHostExists && attempt < kNameTries; ++attempt) {
        *name = Utf8ToUtf16(TemporaryNameFor(target_name));
        result = take(std::u16string_view(*name));
    }
    return result;
}

}  // namespace

AtomicFile::~AtomicFile() {
    Abort();
}

bool AtomicFile::Open(const std::string& target_utf8_path, unsigned permissions,
                      HostFolderPlace place, ReplacedMode replaced) {
    left_working_dir_ = false;
    if (fd_ >= 0) {
        return false;
    }
    error_ = HostError{};
    const size_t base = HostBaseNameStart(target_utf8_path);
    if (target_utf8_path.empty() || base == target_utf8_path.size() ||
        target_utf8_path.find('\0') != std::string::npos) {
        error_ = HostError{HostReason::kMissing, 0};
        return false;
    }
    const int folder = HostOpenFolder(Utf8ToUtf16(target_utf8_path.substr(0, base)), place);
    if (folder < 0) {
        left_working_dir_ = folder == kHostOutsideWorkingDir;
        return left_working_dir_ ? false : Failed();
    }
    HostHeldFolder held(folder);
    const std::string base_name = target_utf8_path.substr(base);
    // Where the host can, the file has no name until its commit: nobody
    // sees it half written, and a killed process leaves nothing behind.
    int fd = HostOpenUnnamedIn(folder, permissions);
    std::u16string temp;
    if (fd < 0) {
        fd = TakeFreshName(
            base_name,
            [folder, permissions](std::u16string_view name) {
                return HostOpenIn(
                    folder, name,
                    kHostOpenWrite | kHostOpenCreate | kHostOpenExclusive | kHostOpenTemporary,
                    permissions);
            },
            &temp);
    }
    if (fd < 0) {
        return Failed();
    }
    fd_ = fd;
    folder_.Reset(held.Release());
    place_ = place;
    temp_ = std::move(temp);
    target_ = target_utf8_path;
    name_ = Utf8ToUtf16(base_name);
    failed_ = false;
    replaced_mode_ = replaced;
    used_ = 0;
    written_ = 0;
    written_back_ = 0;
    return true;
}

bool AtomicFile::NameTemporary() {
    if (!temp_.empty()) {
        return true;
    }
    std::u16string temp;
    const int folder = folder_.get();
    if (TakeFreshName(
            Utf16ToUtf8(name_),
            [this, folder](std::u16string_view name) {
                return HostNameUnnamedIn(fd_, folder, name);
            },
            &temp) != 0) {
        return Failed();
    }
    temp_ = std::move(temp);
    return true;
}

bool AtomicFile::TakeReplacedPermissions() {
    const int replaced = HostFilePermissionsIn(folder_.get(), name_);
    if (replaced < 0) {
        return true;  // nothing there, or no regular file: the new mode stands
    }
    unsigned mode = static_cast<unsigned>(replaced);
    if (replaced_mode_ == ReplacedMode::kNoWider) {
        // The file's own mode is what it was made with, the process mask
        // taken off.
        HostFileStatus own;
        if (!HostFStat(fd_, &own)) {
            return Failed();
        }
        mode &= own.permissions;
    }
    return HostSetPermissions(fd_, mode) || Failed();
}

bool AtomicFile::StaysInWorkingDir() {
    if (place_ != HostFolderPlace::kInWorkingDir) {
        return true;
    }
    // The target's path must still lead to the held folder, and that folder
    // must still lie in the working directory.
    const HostHeldFolder now(HostOpenFolder(
        Utf8ToUtf16(std::string_view(target_).substr(0, HostBaseNameStart(target_))), place_));
    // Taken at once: the checks below make host calls of their own.
    const HostError not_opened = now.get() < 0 ? LastHostError() : HostError{};
    if (now.get() >= 0 && HostSameFolder(now.get(), folder_.get()) &&
        HostFolderInWorkingDir(folder_.get())) {
        return true;
    }
    // A path that now leads out, or through a folder link out (one to
    // nothing among them), is refused as it would be at the open.
    left_working_dir_ = now.get() == kHostOutsideWorkingDir ||
                        HostFolderLeavesWorkingDir(Utf8ToUtf16(target_)) ||
                        !HostFolderInWorkingDir(folder_.get());
    if (!left_working_dir_ && error_.reason == HostReason::kNone) {
        // The folder could not be opened again (too many open files, say),
        // or the path leads to another folder now: the held one went.
        error_ = not_opened.reason != HostReason::kNone ? not_opened
                                                        : HostError{HostReason::kMissing, 0};
    }
    return false;
}

bool AtomicFile::Flush() {
    if (used_ > 0 && !failed_) {
        failed_ = !HostWriteAll(fd_, buffer_.get(), used_) && !Failed();
        Wrote(used_);
    }
    used_ = 0;
    return !failed_;
}

void AtomicFile::Wrote(size_t n) {
    written_ += static_cast<int64_t>(n);
    if (!failed_ && written_ - written_back_ >= kWriteBackStep) {
        HostStartWriteBack(fd_, written_back_, written_ - written_back_);
        written_back_ = written_;
    }
}

bool AtomicFile::Write(const void* data, size_t n) {
    if (fd_ < 0 || failed_) {
        return false;
    }
    if (n == 0) {
        return true;
    }
    if (data == nullptr) {
        return false;
    }
    if (used_ + n > kBufferSize && !Flush()) {
        return false;
    }
    // The buffer is made at the first write that needs it (a file filled in
    // the kernel never does); without the memory for it the bytes go
    // straight to the file.
    if (n < kBufferSize && buffer_ == nullptr) {
        buffer_.reset(new (std::nothrow) unsigned char[kBufferSize]);
    }
    if (n >= kBufferSize || buffer_ == nullptr) {
        failed_ = !HostWriteAll(fd_, data, n) && !Failed();
        Wrote(n);
        return !failed_;
    }
    std::memcpy(buffer_.get() + used_, data, n);
    used_ += n;
    return true;
}

bool AtomicFile::Commit() {
    if (fd_ < 0) {
        return false;
    }
    const int folder = folder_.get();
    bool good = Flush() && (HostSync(fd_) || Failed()) && StaysInWorkingDir();
    // A file without a name takes the target's name itself when there is no
    // target yet: it never has another name then.
    bool named_target = false;
    if (good && temp_.empty()) {
        const int named = HostNameUnnamedIn(fd_, folder, name_);
        named_target = named == 0;
        good = named_target || (named == kHostExists ? NameTemporary() : Failed());
    } else if (good) {
        good = HostKeepTemporary(fd_) || Failed();
    }
    good = good && (named_target || TakeReplacedPermissions());
    good = (HostClose(fd_) || Failed()) && good;
    fd_ = -1;
    if (named_target && !good) {
        // The close failed; the target had no earlier file.
        (void)HostUnlinkIn(folder, name_);
    } else if (!named_target && good) {
        good = HostReplaceIn(folder, temp_, name_) == 0 || Failed();
    }
    if (!good && !temp_.empty()) {
        // The commit failed either way; the temporary file goes as far as it can.
        (void)HostUnlinkIn(folder, temp_);
    }
    Forget();
    return good;
}

void AtomicFile::Abort() {
    if (fd_ < 0) {
        return;
    }
    // What was written is dropped, so neither the close nor the removal has
    // anything to report.
    (void)HostClose(fd_);
    fd_ = -1;
    if (!temp_.empty()) {
        (void)HostUnlinkIn(folder_.get(), temp_);
    }
    Forget();
}

bool AtomicFile::Failed() {
    if (error_.reason == HostReason::kNone) {
        error_ = LastHostError();
        if (error_.reason == HostReason::kNone) {
            error_ = HostError{HostReason::kIo, 0};  // a failure the host gave no error for
        }
    }
    return false;
}

void AtomicFile::Forget() {
    folder_.Reset();
    temp_.clear();
    buffer_.reset();
    used_ = 0;
    written_ = 0;
    written_back_ = 0;
    failed_ = false;
}

}  // namespace platform
