/*
 * Turns a Windows error number into a HostError: a table gives the shared reason, and the number
 * itself goes along as the code. LastHostError sends the calling thread's last error through the
 * same lookup. HostOwnErrorText words a bare number without asking the table.
 */
#include "platform/host_error.h"

#include <windows.h>

#include "platform/win/host_handles.h"

namespace platform {

namespace {

// The Windows errors that have a shared reason: the words of the same
// failure on the other host.
struct WindowsReason {
    DWORD error;
    HostReason reason;
};
// Several errors may share a reason, but each error stands here once, so the order of the rows
// does not matter.
constexpr WindowsReason kWindowsReasons[] = {
    {ERROR_FILE_NOT_FOUND, HostReason::kMissing},
    {ERROR_PATH_NOT_FOUND, HostReason::kMissing},
    {ERROR_INVALID_DRIVE, HostReason::kMissing},
    {ERROR_BAD_NETPATH, HostReason::kMissing},
    {ERROR_DIRECTORY, HostReason::kNotFolder},
    {ERROR_ACCESS_DENIED, HostReason::kAccess},
    {ERROR_WRITE_PROTECT, HostReason::kReadOnly},
    {ERROR_DISK_FULL, HostReason::kNoSpace},
    {ERROR_HANDLE_DISK_FULL, HostReason::kNoSpace},
    {ERROR_FILE_TOO_LARGE, HostReason::kTooLarge},
    {ERROR_CRC, HostReason::kIo},
    {ERROR_READ_FAULT, HostReason::kIo},
    {ERROR_WRITE_FAULT, HostReason::kIo},
    {ERROR_GEN_FAILURE, HostReason::kIo},
    {ERROR_IO_DEVICE, HostReason::kIo},
    {ERROR_TOO_MANY_OPEN_FILES, HostReason::kTooMany},
    {ERROR_FILENAME_EXCED_RANGE, HostReason::kNameTooLong},
    {ERROR_BUFFER_OVERFLOW, HostReason::kNameTooLong},
    {ERROR_SHARING_VIOLATION, HostReason::kInUse},
    {ERROR_LOCK_VIOLATION, HostReason::kInUse},
    {ERROR_USER_MAPPED_FILE, HostReason::kInUse},
    {ERROR_FILE_EXISTS, HostReason::kExists},
    {ERROR_ALREADY_EXISTS, HostReason::kExists},
    {ERROR_NOT_ENOUGH_MEMORY, HostReason::kNoMemory},
    {ERROR_OUTOFMEMORY, HostReason::kNoMemory},
};

}  // namespace

HostError HostErrorOf(DWORD error) {
    // Success has no row: without this check it would come out as kOther with code 0.
    if (error == ERROR_SUCCESS) {
        return HostError{};
    }
    for (const WindowsReason& known : kWindowsReasons) {
        if (known.error == error) {
            return HostError{known.reason, static_cast<int>(error)};
        }
    }
    // An error without a row keeps its number: ERROR_INVALID_PARAMETER gives kOther and 87, which
    // HostOwnErrorText words as "Windows error 87".
    return HostError{HostReason::kOther, static_cast<int>(error)};
}

// Call it right after the call that failed: another system call in between, even a CloseHandle,
// may overwrite the thread's last error.
HostError LastHostError() {
    return HostErrorOf(::GetLastError());
}

std::string HostOwnErrorText(int code) {
    // The system's own texts come in the PC's language; the number is the
    // same everywhere.
    return "Windows error " + std::to_string(code);
}

}  // namespace platform
