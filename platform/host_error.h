// Why a host call failed, in words that are the same on every host for the
// same failure: the words of the C library's error texts ("No space left on
// device") for the failures both hosts share, the host's own text for any
// other.  A call that fails hands its error to its caller with its result;
// the caller says it.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

enum class HostReason : uint8_t {
    kNone,
    kMissing,      // no such file or folder
    kNotFolder,    // a component of the path is no folder
    kFolder,       // a folder where a file is wanted
    kNotFile,      // a device, pipe or socket where a regular file is wanted
    kAccess,       // permission denied
    kReadOnly,     // a read-only file system
    kNoSpace,      // the medium is full
    kQuota,        // the user's quota is used up
    kTooLarge,     // a file larger than the file system takes
    kIo,           // the medium failed
    kTooMany,      // too many open files
    kNameTooLong,  // a name or path too long
    kInUse,        // another program holds the file
    kExists,       // the target exists
    kNoMemory,     // the host's memory ran out
    kChanged,      // an input's size or time changed while it was read
    kOther,        // any other: the host's own number says it
};

struct HostError {
    HostReason reason = HostReason::kNone;
    int code = 0;  // the host's own number (errno, or the Windows error code)
};

// The error the calling thread's last failed host call left, to be taken
// at once after the failure.
HostError LastHostError();

// A failed call's code, its error handed to *why where the caller asked
// for it (why not null).
inline int FailWith(HostError* why, int code, HostError error) {
    if (why != nullptr) {
        *why = error;
    }
    return code;
}

// The error in words (see above); empty for kNone.
std::string HostErrorText(const HostError& error);

// The host's own text of an error number that HostErrorText has no shared
// words for (one implementation per host).
std::string HostOwnErrorText(int code);

}  // namespace platform
