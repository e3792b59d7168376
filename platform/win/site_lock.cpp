#include "platform/site_lock.h"

#include <windows.h>

#include "platform/win/wide_path.h"

namespace platform {

namespace {

// The one byte locked: far beyond any content, so that the lock (which
// Windows enforces on reads and writes of its range) keeps nobody from the
// file itself.
constexpr DWORD kLockedOffsetHigh = 0x40000000;  // 2^62
constexpr DWORD kLockedLength = 1;

HANDLE HandleOf(intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

// Opens the lock file itself (a link of its name is not followed), made
// hidden where it is missing, read-only where it cannot be written (the
// lock needs read access only).  Others may read and write it, but not
// remove or replace it while it is open.
HANDLE OpenLockFile(const std::wstring& name) {
    constexpr DWORD kShare = FILE_SHARE_READ | FILE_SHARE_WRITE;
    HANDLE file =
        ::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, kShare, nullptr, OPEN_ALWAYS,
                      FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT) {
            file = ::CreateFileW(name.c_str(), GENERIC_READ, kShare, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        }
    }
    return file;
}

// True for a plain file on a disk: no folder, link or device.
bool IsPlainFile(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION info{};
    return ::GetFileType(file) == FILE_TYPE_DISK && ::GetFileInformationByHandle(file, &info) &&
           (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
}

BOOL LockByte(HANDLE file, DWORD flags) {
    OVERLAPPED place{};
    place.Offset = 0;
    place.OffsetHigh = kLockedOffsetHigh;
    return ::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | flags, 0, kLockedLength, 0, &place);
}

}  // namespace

SiteLock::~SiteLock() {
    if (HandleOf(handle_) != INVALID_HANDLE_VALUE) {
        ::CloseHandle(HandleOf(handle_));  // the lock goes with the handle
    }
}

SiteLockState SiteLock::Take(std::u16string_view lock_file) {
    if (HandleOf(handle_) != INVALID_HANDLE_VALUE) {
        return SiteLockState::kNone;
    }
    const WidePath name = HostWidePath(lock_file);
    if (!name.ok || name.is_device) {
        return SiteLockState::kNone;
    }
    const HANDLE file = OpenLockFile(name.text);
    if (file == INVALID_HANDLE_VALUE) {
        return SiteLockState::kNone;
    }
    if (!IsPlainFile(file)) {
        ::CloseHandle(file);
        return SiteLockState::kNone;
    }
    if (LockByte(file, LOCKFILE_FAIL_IMMEDIATELY)) {
        handle_ = reinterpret_cast<intptr_t>(file);
        return SiteLockState::kHeld;
    }
    const DWORD error = ::GetLastError();
    if (error != ERROR_LOCK_VIOLATION && error != ERROR_IO_PENDING) {
        ::CloseHandle(file);
        return SiteLockState::kNone;
    }
    handle_ = reinterpret_cast<intptr_t>(file);
    holder_ = 0;  // Windows does not say who holds a lock
    return SiteLockState::kBusy;
}

bool SiteLock::Wait() {
    const HANDLE file = HandleOf(handle_);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    // The handle is synchronous: the call returns once the lock is taken.
    if (LockByte(file, 0)) {
        return true;
    }
    ::CloseHandle(file);
    handle_ = reinterpret_cast<intptr_t>(INVALID_HANDLE_VALUE);
    return false;
}

}  // namespace platform
