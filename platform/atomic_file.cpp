#include "platform/atomic_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include "platform/host_file.h"

namespace platform {

namespace {

constexpr size_t kBufferSize = 64 * 1024;
// A file that will be pushed to the medium at its commit has its bytes
// handed to the system's write-back in steps of this size while it is being
// written, so that the commit waits for the last step only.
constexpr int64_t kWriteBackStep = 4 * 1024 * 1024;
constexpr int kNameTries = 64;
// Room for the hidden-name dot and the suffix within a 255-byte file name.
constexpr size_t kBaseKept = 180;

std::atomic<unsigned> g_counter{0};

// A name that no other writer is likely to pick: the process, a counter and
// a random part.  O_EXCL settles any clash that remains.
std::string TempNameFor(const std::string& folder, const std::string& base) {
    static thread_local std::mt19937 random{std::random_device{}()};
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, ".%ld.%u.%08x.tmp", static_cast<long>(::getpid()),
                  g_counter.fetch_add(1), static_cast<unsigned>(random()));
    return folder + "." + base.substr(0, kBaseKept) + suffix;
}

}  // namespace

AtomicFile::~AtomicFile() {
    Abort();
}

bool AtomicFile::Open(const std::string& target_utf8_path, unsigned permissions) {
    if (fd_ >= 0 || target_utf8_path.empty() || target_utf8_path.back() == '/' ||
        target_utf8_path.find('\0') != std::string::npos) {
        return false;
    }
    const size_t slash = target_utf8_path.rfind('/');
    const std::string folder =
        slash == std::string::npos ? std::string() : target_utf8_path.substr(0, slash + 1);
    const std::string base =
        slash == std::string::npos ? target_utf8_path : target_utf8_path.substr(slash + 1);
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        std::string temp = TempNameFor(folder, base);
        int fd;
        do {
            fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions & 0777);
        } while (fd < 0 && errno == EINTR);
        if (fd >= 0) {
            fd_ = fd;
            temp_ = std::move(temp);
            target_ = target_utf8_path;
            failed_ = false;
            sync_on_commit_ = true;
            used_ = 0;
            written_ = 0;
            written_back_ = 0;
            buffer_.resize(kBufferSize);
            return true;
        }
        if (errno != EEXIST) {
            return false;
        }
    }
    return false;
}

bool AtomicFile::Flush() {
    if (used_ > 0 && !failed_) {
        failed_ = !HostWriteAll(fd_, buffer_.data(), used_);
        Wrote(used_);
    }
    used_ = 0;
    return !failed_;
}

void AtomicFile::Wrote(size_t n) {
    written_ += static_cast<int64_t>(n);
    if (sync_on_commit_ && !failed_ && written_ - written_back_ >= kWriteBackStep) {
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
    if (used_ + n > buffer_.size()) {
        if (!Flush()) {
            return false;
        }
        if (n >= buffer_.size()) {
            failed_ = !HostWriteAll(fd_, data, n);
            Wrote(n);
            return !failed_;
        }
    }
    std::memcpy(buffer_.data() + used_, data, n);
    used_ += n;
    return true;
}

bool AtomicFile::Commit() {
    if (fd_ < 0) {
        return false;
    }
    bool good = Flush() && (!sync_on_commit_ || HostSync(fd_));
    good = HostClose(fd_) && good;
    fd_ = -1;
    if (good) {
        good = ::rename(temp_.c_str(), target_.c_str()) == 0;
    }
    if (!good) {
        ::unlink(temp_.c_str());
    }
    Forget();
    return good;
}

void AtomicFile::Abort() {
    if (fd_ < 0) {
        return;
    }
    ::close(fd_);
    fd_ = -1;
    ::unlink(temp_.c_str());
    Forget();
}

void AtomicFile::Forget() {
    temp_.clear();
    buffer_.clear();
    buffer_.shrink_to_fit();
    used_ = 0;
    written_ = 0;
    written_back_ = 0;
    failed_ = false;
}

}  // namespace platform
