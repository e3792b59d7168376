// What the Windows file calls share: result codes of the host's errors,
// the run-time library's descriptors that stand for handles, and the one
// open of a file by its wide name.
#pragma once

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdint>
#include <string>

#include "platform/host_error.h"
#include "platform/host_file.h"

namespace platform {

inline int CodeOf(DWORD error) {
    switch (error) {
        case ERROR_INVALID_PARAMETER:
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
            return kHostInvalid;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_WRITE_PROTECT:
            return kHostAccess;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return kHostExists;
        case ERROR_TOO_MANY_OPEN_FILES:
            return kHostTooMany;
        default:
            return kHostOther;
    }
}

// Which file the information is of: its volume's serial number and its
// file index there.
inline HostFileIdentity IdentityOf(const BY_HANDLE_FILE_INFORMATION& info) {
    return {info.dwVolumeSerialNumber, (uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
}

// The shared reason of a Windows error code (win/host_error.cpp).
HostError HostErrorOf(DWORD error);

inline int LastCode() {
    return CodeOf(::GetLastError());
}

inline HANDLE HandleOf(int fd) {
    return fd < 0 ? INVALID_HANDLE_VALUE : reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
}

// Other openers may read, write, rename and delete a file we hold open, as on
// a POSIX host; a rename over an open target is then possible too.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The descriptor that stands for the handle (the run-time library's, so the
// same int type travels through the file layers); the handle is closed when
// none can be had.
inline int DescriptorOf(HANDLE handle, int crt_flags) {
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), crt_flags | _O_BINARY);
    if (fd < 0) {
        ::CloseHandle(handle);
        return kHostTooMany;
    }
    return fd;
}

// Opens the file of the wide name with HostOpen's flags (and
// kHostOpenTemporary's): the descriptor or a result code.
[[nodiscard]] int OpenWideFile(const std::wstring& name, uint32_t flags);

}  // namespace platform
