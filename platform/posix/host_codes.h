// What the POSIX file calls share: the result code of an errno, and the
// open(2) flags of HostOpen's.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>

#include "platform/host_error.h"
#include "platform/host_file.h"

namespace platform {

inline int CodeOf(int err) {
    switch (err) {
        case EINVAL:
            return kHostInvalid;
        case EACCES:
        case EPERM:
        case EROFS:
            return kHostAccess;
        case EEXIST:
            return kHostExists;
        case EMFILE:
        case ENFILE:
            return kHostTooMany;
        default:
            return kHostOther;
    }
}

// Which file the status is of: its device and its inode.
inline HostFileIdentity IdentityOf(const struct stat& st) {
    return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

// The shared reason of an errno (posix/host_error.cpp).
HostError HostErrorOf(int err);

// The open(2) flags (close-on-exec among them) of HostOpen's, or -1 for an
// invalid access mode.
inline int OpenFlagsOf(uint32_t flags) {
    int oflags = O_CLOEXEC;
    switch (flags & 3u) {
        case kHostOpenRead:
            oflags |= O_RDONLY;
            break;
        case kHostOpenWrite:
            oflags |= O_WRONLY;
            break;
        case kHostOpenReadWrite:
            oflags |= O_RDWR;
            break;
        default:
            return -1;
    }
    if (flags & kHostOpenCreate) {
        oflags |= O_CREAT;
        if (flags & kHostOpenExclusive) {
            oflags |= O_EXCL;
        }
    }
    if (flags & kHostOpenAppend) {
        oflags |= O_APPEND;
    }
    if (flags & kHostOpenTruncate) {
        oflags |= O_TRUNC;
    }
    return oflags;
}

// Renames source to target (each relative to its folder's descriptor, or
// AT_FDCWD) only when the target does not exist: HostMoveNoReplace's results.
int MoveNoReplaceAt(int source_folder, const char* source, int target_folder, const char* target);

}  // namespace platform
