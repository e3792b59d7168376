/*
 * Turns a HostError into text: a reason below kOther picks its words from a table by position, and
 * the rest get the host's text for the code. The table must therefore keep the order of
 * HostReason.
 */
#include "platform/host_error.h"

#include <array>
#include <string_view>

namespace platform {

namespace {

// The words of each shared reason, as the C library says them.
constexpr std::array<std::string_view, static_cast<size_t>(HostReason::kOther)> kReasonTexts = {
    "",
    "No such file or directory",
    "Not a directory",
    "Is a directory",
    "Not a regular file",
    "Permission denied",
    "Read-only file system",
    "No space left on device",
    "Disk quota exceeded",
    "File too large",
    "Input/output error",
    "Too many open files",
    "File name too long",
    "The file is in use by another program",
    "File exists",
    "Cannot allocate memory",
    "changed while it was read",
};

}  // namespace

std::string HostErrorText(const HostError& error) {
    const auto index = static_cast<size_t>(error.reason);
    // The table has kOther entries, so kOther itself is already out of range and falls through.
    if (index < kReasonTexts.size()) {
        return std::string(kReasonTexts[index]);
    }
    return HostOwnErrorText(error.code);
}

}  // namespace platform
