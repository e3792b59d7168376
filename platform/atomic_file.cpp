#include "platform/atomic_file.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <chrono>
#include <cstdint>
#include <new>

#include "platform/host_file.h"
#include "platform/this_thread.h"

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

// One step of a 64-bit mixing sequence (splitmix64): consecutive states give
// unrelated outputs.
uint64_t NextMixed(uint64_t& state) {
    uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// The random part's starting state for a thread: the process, the wall and
// the monotonic clock and where the thread's own state lies (placed at
// random at each start), mixed.  Far cheaper to set up than a seed from the
// system's entropy source, and a clash only costs one more try.
uint64_t ThreadSeed(const void* where) {
    uint64_t state = static_cast<uint64_t>(CurrentProcessId());
    uint64_t seed = NextMixed(state);
    state ^= static_cast<uint64_t>(
        std::chrono::system_clock::now().time_since_epoch().count());
    seed ^= NextMixed(state);
    state ^= static_cast<uint64_t>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    seed ^= NextMixed(state);
    state ^= static_cast<uint64_t>(reinterpret_cast<uintptr_t>(where));
    return seed ^ NextMixed(state);
}

}  // namespace

// A name that no other writer is likely to pick: the process, a counter and
// a random part.  The exclusive create settles any clash that remains.
std::string TemporaryNameBeside(const std::string& target_utf8_path) {
    static thread_local uint64_t random_state = ThreadSeed(&random_state);
    const size_t base_start = HostBaseNameStart(target_utf8_path);
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, ".%lu.%u.%08x.tmp",
                  static_cast<unsigned long>(CurrentProcessId()), g_counter.fetch_add(1),
                  static_cast<unsigned>(NextMixed(random_state) >> 32));
    return target_utf8_path.substr(0, base_start) + "." +
           target_utf8_path.substr(base_start, kBaseKept) + suffix;
}

namespace {

// Tries fresh temporary names beside the target until take (a host call on
// the name: a result >= 0 or a result code) takes one; a name already taken
// costs one more try, up to kNameTries, any other failure ends it.  The last
// result, *name being the name it took.
template <typename Take>
int TakeFreshName(const std::string& target_utf8_path, Take take, std::string* name) {
    int result = kHostExists;
    for (int attempt = 0; result == kHostExists && attempt < kNameTries; ++attempt) {
        *name = TemporaryNameBeside(target_utf8_path);
        result = take(Utf8ToUtf16(*name));
    }
    return result;
}

}  // namespace

AtomicFile::~AtomicFile() {
    Abort();
}

bool AtomicFile::Open(const std::string& target_utf8_path, unsigned permissions) {
    if (fd_ >= 0 || target_utf8_path.empty() ||
        HostBaseNameStart(target_utf8_path) == target_utf8_path.size() ||
        target_utf8_path.find('\0') != std::string::npos) {
        return false;
    }
    // Where the host can, the file has no name until its commit: nobody
    // sees it half written, and a killed process leaves nothing behind.
    const std::string_view folder(target_utf8_path.data(), HostBaseNameStart(target_utf8_path));
    int fd = HostOpenUnnamed(Utf8ToUtf16(folder), permissions);
    std::string temp;
    if (fd < 0) {
        fd = TakeFreshName(
            target_utf8_path,
            [permissions](std::u16string_view name) {
                return HostOpen(name, kHostOpenWrite | kHostOpenCreate | kHostOpenExclusive,
                                permissions);
            },
            &temp);
    }
    if (fd < 0) {
        return false;
    }
    fd_ = fd;
    temp_ = std::move(temp);
    target_ = target_utf8_path;
    failed_ = false;
    sync_on_commit_ = true;
    used_ = 0;
    written_ = 0;
    written_back_ = 0;
    return true;
}

bool AtomicFile::NameTemporary() {
    if (!temp_.empty()) {
        return true;
    }
    std::string temp;
    if (TakeFreshName(
            target_, [this](std::u16string_view name) { return HostNameUnnamed(fd_, name); },
            &temp) != 0) {
        return false;
    }
    temp_ = std::move(temp);
    return true;
}

bool AtomicFile::Flush() {
    if (used_ > 0 && !failed_) {
        failed_ = !HostWriteAll(fd_, buffer_.get(), used_);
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
        failed_ = !HostWriteAll(fd_, data, n);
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
    bool good = Flush() && (!sync_on_commit_ || HostSync(fd_)) && NameTemporary();
    good = HostClose(fd_) && good;
    fd_ = -1;
    if (good) {
        good = HostReplace(Utf8ToUtf16(temp_), Utf8ToUtf16(target_)) == 0;
    }
    if (!good && !temp_.empty()) {
        // The commit failed either way; the temporary file goes as far as it can.
        (void)HostUnlink(Utf8ToUtf16(temp_));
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
        (void)HostUnlink(Utf8ToUtf16(temp_));
    }
    Forget();
}

void AtomicFile::Forget() {
    temp_.clear();
    buffer_.reset();
    used_ = 0;
    written_ = 0;
    written_back_ = 0;
    failed_ = false;
}

}  // namespace platform
