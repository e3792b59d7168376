/*
 * Builds the host set-ups from POSIX calls, each reporting by its result whether the host allowed
 * it. The file size limit is process-wide state shared by the two limit functions, so a test that
 * sets it has to lift it again. The input kinds are made step by step in a constructor that stops
 * at the first failure it sees, and made() tells whether it got to the end.
 */
#include "tests/support/host_fixtures.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <cstring>

namespace {

// The limits from before the first LimitFileSizes call; they hold a meaning only while g_limited
// is set.
rlimit g_saved{};
bool g_limited = false;

}  // namespace

bool LimitFileSizes(int64_t bytes) {
    ::signal(SIGXFSZ, SIG_IGN);
    // A second call without a lift keeps the first saved limits, so lifting goes back to the
    // original and not to an earlier small one.
    if (!g_limited && ::getrlimit(RLIMIT_FSIZE, &g_saved) != 0) {
        return false;
    }
    rlimit small = g_saved;
    // Only the soft limit is lowered. The hard one stays, which lets a process without special
    // rights raise the soft limit again.
    small.rlim_cur = static_cast<rlim_t>(bytes);
    if (::setrlimit(RLIMIT_FSIZE, &small) != 0) {
        return false;
    }
    g_limited = true;
    return true;
}

void LiftFileSizeLimit() {
    if (g_limited) {
        ::setrlimit(RLIMIT_FSIZE, &g_saved);
        g_limited = false;
    }
}

bool MakeNamedPipe(const std::string& path) {
    return ::mkfifo(path.c_str(), 0600) == 0;
}

bool MakeSymbolicLink(const std::filesystem::path& target, const std::filesystem::path& link,
                      bool /*folder*/) {
    return ::symlink(target.c_str(), link.c_str()) == 0;
}

bool GiveToAnotherUser(const std::filesystem::path& path) {
    // The ids of "nobody" on most systems; any id but root's does.
    constexpr uid_t kOther = 65534;
    return ::geteuid() == 0 && ::chown(path.c_str(), kOther, kOther) == 0;
}

OtherKindInputs::OtherKindInputs(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    if (!MakeNamedPipe((folder / "pipe").string())) {
        return;
    }
    socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (socket_ < 0) {
        return;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socket_path = (folder / "socket").string();
    // The copy below takes the terminating zero too, so a path exactly as long as the field is
    // already too long.
    if (socket_path.size() >= sizeof address.sun_path) {
        return;
    }
    std::memcpy(address.sun_path, socket_path.c_str(), socket_path.size() + 1);
    if (::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        return;
    }
    std::error_code error;
    for (const char* target : {"plain", "folder", "pipe"}) {
        fs::create_symlink(folder / target, folder / (std::string("link-") + target), error);
    }
    fs::create_symlink("/dev/zero", folder / "link-device", error);
    if (error) {
        return;
    }
    // The flags follow what a link leads to: link-plain counts as a regular file, link-pipe does
    // not. The last name goes below a regular file, so it cannot be resolved.
    cases_ = {
        {"link-plain", true, true, true},
        {"link-folder", true, false, true},
        {"pipe", true, false, false},
        {"link-pipe", true, false, false},
        {"socket", true, false, false},
        {"link-device", true, false, false},
        {"/dev/null", false, false, false},
        {"/dev/zero", false, false, false},
        {"link-plain/below", true, false, false},
    };
    // Set last, so an early return leaves it false with no cases listed.
    made_ = true;
}

OtherKindInputs::~OtherKindInputs() {
    // Also closes a socket that was opened before the constructor gave up; -1 means there was
    // none.
    if (socket_ >= 0) {
        ::close(socket_);
    }
}

void SetHostZoneVariable(const char* zone) {
    ::setenv("TZ", zone, 1);
    ::tzset();
}

int StatusSeenByParent(int status) {
    return status & 255;
}

double ThreadCpuSeconds() {
    struct timespec used {};
    if (::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used) != 0) {
        return 0;
    }
    return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) / 1e9;
}

bool SetModifiedTicks(const std::filesystem::path& file, int64_t modified_ticks) {
    constexpr int64_t kPerSecond = 1000000000;
    // The first entry is the access time, left alone by UTIME_OMIT. The ticks are nanoseconds:
    // 1500000000 gives 1 second and 500000000 nanoseconds.
    const struct timespec times[2] = {
        {0, UTIME_OMIT},
        {static_cast<time_t>(modified_ticks / kPerSecond),
         static_cast<long>(modified_ticks % kPerSecond)},
    };
    return ::utimensat(AT_FDCWD, file.c_str(), times, 0) == 0;
}
