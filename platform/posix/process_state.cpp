#include <signal.h>
#include <sys/types.h>

#include <cerrno>
#include <climits>

#include "platform/stale_temporaries.h"

namespace platform {

bool HostProcessHasEnded(uint64_t process) {
    // 0 and the values above a process id's range name a group or nothing
    // to kill(): never a process of ours.
    if (process == 0 || process > static_cast<uint64_t>(INT_MAX)) {
        return false;
    }
    // Signal 0 only asks; a process of another user answers EPERM.
    return ::kill(static_cast<pid_t>(process), 0) != 0 && errno == ESRCH;
}

}  // namespace platform
