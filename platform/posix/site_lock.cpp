#include "platform/site_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

#include "platform/host_file.h"

namespace platform {

namespace {

// How long a waiter looks for the holder's name tag before it waits
// without naming the holder: the tag follows the lock at once, so only a
// holder that sets none (another program's flock) lets the time run out.
constexpr int kTagLooks = 100;
constexpr auto kTagPause = std::chrono::milliseconds(1);

int Fd(intptr_t handle) {
    return static_cast<int>(handle);
}

// Opens the lock file without following a link and without blocking on a
// pipe of its name: made where it is missing, read-only where it cannot be
// written (flock needs no write access); -1 when it cannot be opened at all.
int OpenLockFile(const std::string& name) {
    constexpr int kCommon = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
    int fd;
    do {
        fd = ::open(name.c_str(), O_RDWR | O_CREAT | kCommon, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS || errno == EISDIR)) {
        do {
            fd = ::open(name.c_str(), O_RDONLY | kCommon);
        } while (fd < 0 && errno == EINTR);
    }
    return fd;
}

// The holder's name tag: a read lock on the first byte, which the host
// reports to a waiter with its owner.  It goes with any close of the file
// in the process (a POSIX lock's rule); only the name is lost then.
struct flock FirstByte(short type) {
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = 0;
    range.l_len = 1;
    return range;
}

void SetNameTag(int fd) {
    struct flock tag = FirstByte(F_RDLCK);
    (void)::fcntl(fd, F_SETLK, &tag);
}

// The process whose name tag stands on the file, or 0: the owner of a lock
// that a write lock of the first byte would meet.
uint64_t NameTagOwner(int fd) {
    struct flock probe = FirstByte(F_WRLCK);
    if (::fcntl(fd, F_GETLK, &probe) != 0 || probe.l_type == F_UNLCK || probe.l_pid <= 0) {
        return 0;
    }
    return static_cast<uint64_t>(probe.l_pid);
}

enum class Try { kTaken, kBusy, kFailed };

Try TryLock(int fd) {
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            return Try::kBusy;
        }
        if (errno != EINTR) {
            return Try::kFailed;
        }
    }
    SetNameTag(fd);
    return Try::kTaken;
}

}  // namespace

SiteLock::~SiteLock() {
    if (handle_ >= 0) {
        ::close(Fd(handle_));
    }
}

SiteLockState SiteLock::Take(std::u16string_view lock_file) {
    if (handle_ >= 0) {
        return SiteLockState::kNone;
    }
    const int fd = OpenLockFile(Utf16ToUtf8(lock_file));
    if (fd < 0) {
        return SiteLockState::kNone;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return SiteLockState::kNone;
    }
    handle_ = fd;
    // A holder that has just taken the lock may not have set its tag yet,
    // and one that is ending may have let go of both: look again, and take
    // the lock where it has come free meanwhile.
    for (int look = 0;; ++look) {
        switch (TryLock(fd)) {
            case Try::kTaken:
                return SiteLockState::kHeld;
            case Try::kFailed:
                ::close(fd);
                handle_ = -1;
                return SiteLockState::kNone;
            case Try::kBusy:
                break;
        }
        holder_ = NameTagOwner(fd);
        if (holder_ != 0 || look + 1 >= kTagLooks) {
            return SiteLockState::kBusy;
        }
        std::this_thread::sleep_for(kTagPause);
    }
}

bool SiteLock::Wait() {
    if (handle_ < 0) {
        return false;
    }
    const int fd = Fd(handle_);
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            ::close(fd);
            handle_ = -1;
            return false;
        }
    }
    SetNameTag(fd);
    return true;
}

}  // namespace platform
