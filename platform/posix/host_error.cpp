/*
 * Turns an errno into a shared reason that keeps the number beside it, by a search of one table,
 * and gives the host's text for a code.
 */
#include "platform/host_error.h"

#include <cerrno>
#include <cstring>

#include "platform/posix/host_codes.h"

namespace platform {

namespace {

// strerror_r comes in two forms; either gives the text.
[[maybe_unused]] const char* TextOf(int result, const char* buffer) {
    // The POSIX form returns 0 once the text is in the buffer.
    return result == 0 ? buffer : nullptr;
}
// The GNU form returns the text itself, which may lie outside the buffer.
[[maybe_unused]] const char* TextOf(const char* text, const char*) {
    return text;
}

// The errors that have a shared reason.
struct ErrnoReason {
    int err;
    HostReason reason;
};
constexpr ErrnoReason kErrnoReasons[] = {
    {ENOENT, HostReason::kMissing},
    {ENOTDIR, HostReason::kNotFolder},
    {EISDIR, HostReason::kFolder},
    {EACCES, HostReason::kAccess},
    {EPERM, HostReason::kAccess},
    {EROFS, HostReason::kReadOnly},
    {ENOSPC, HostReason::kNoSpace},
    {EDQUOT, HostReason::kQuota},
    {EFBIG, HostReason::kTooLarge},
    {EIO, HostReason::kIo},
    {EMFILE, HostReason::kTooMany},
    {ENFILE, HostReason::kTooMany},
    {ENAMETOOLONG, HostReason::kNameTooLong},
    {EEXIST, HostReason::kExists},
    {ENOMEM, HostReason::kNoMemory},
};

}  // namespace

HostError HostErrorOf(int err) {
    if (err == 0) {
        return HostError{};
    }
    for (const ErrnoReason& known : kErrnoReasons) {
        if (known.err == err) {
            return HostError{known.reason, err};
        }
    }
    // The number is kept, so that HostOwnErrorText can still tell such errors apart.
    return HostError{HostReason::kOther, err};
}

// Call it right after the failed call, before another one changes errno.
HostError LastHostError() {
    return HostErrorOf(errno);
}

std::string HostOwnErrorText(int code) {
    char buffer[256] = {};
    const char* text = TextOf(::strerror_r(code, buffer, sizeof buffer), buffer);
    // With no text or an empty one, code 7 reads "error 7".
    return text != nullptr && *text != '\0' ? std::string(text) : "error " + std::to_string(code);
}

}  // namespace platform
