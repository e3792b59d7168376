#include "platform/file_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "platform/atomic_file.h"
#include "platform/host_file.h"

namespace platform {

namespace {

constexpr size_t kChunk = 1024 * 1024;

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

bool CopyFileReplacing(std::u16string_view source, std::u16string_view target) {
    // Non-blocking open: a pipe without a writer must not stall the copy.
    Fd in(::open(Utf16ToUtf8(source).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (in.get() < 0) {
        return false;
    }
    struct stat st {};
    if (::fstat(in.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return false;  // only a regular file has an end to copy up to
    }
    ::posix_fadvise(in.get(), 0, 0, POSIX_FADV_SEQUENTIAL);

    AtomicFile out;
    if (!out.Open(Utf16ToUtf8(target))) {
        return false;
    }
    std::unique_ptr<char[]> buffer(new char[kChunk]);
    while (true) {
        const ssize_t got = ::read(in.get(), buffer.get(), kChunk);
        if (got == 0) {
            break;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;  // the temporary file is removed with `out`
        }
        if (!out.Write(buffer.get(), static_cast<size_t>(got))) {
            return false;
        }
    }
    return out.Commit();
}

}  // namespace platform
