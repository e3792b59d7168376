#include "tests/support/host_fixtures.h"

#include <stdlib.h>
#include <time.h>
#include <windows.h>

// Windows has no limit on the size of a process's files, and its named pipes
// live in a name space of their own, never in a folder: neither set-up can be
// made, and the tests that need one are left out (cmake/windows_tests.cmake).

bool LimitFileSizes(int64_t /*bytes*/) {
    return false;
}

void LiftFileSizeLimit() {}

bool MakeNamedPipe(const std::string& /*path*/) {
    return false;
}

bool MakeSymbolicLink(const std::filesystem::path& target, const std::filesystem::path& link,
                      bool folder) {
    // Without the privilege, a host in developer mode still makes one when
    // asked for an unprivileged link.
    constexpr DWORD kUnprivileged = 0x2;  // SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE
    const DWORD kind = folder ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0;
    const std::wstring name = link.wstring();
    const bool made =
        ::CreateSymbolicLinkW(name.c_str(), target.wstring().c_str(), kind | kUnprivileged) ||
        ::CreateSymbolicLinkW(name.c_str(), target.wstring().c_str(), kind);
    // Some hosts (wine among them) say yes and make nothing.
    return made && ::GetFileAttributesW(name.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The owner of a file is changed only with a privilege a test does not have.
bool GiveToAnotherUser(const std::filesystem::path& /*path*/) {
    return false;
}

// Devices by their names, alone, in a folder and in the device name space,
// and a pipe's name: none is a file to read.
OtherKindInputs::OtherKindInputs(const std::filesystem::path& /*folder*/)
    : made_(true),
      cases_{
          {"CON", false, false, false},
          {"NUL", false, false, false},
          {"COM1", false, false, false},
          {"\\\\.\\NUL", false, false, false},
          {"\\\\.\\pipe\\tabulon-test-none", false, false, false},
          {"plain\\below", true, false, false},
      } {}

OtherKindInputs::~OtherKindInputs() = default;

void SetHostZoneVariable(const char* zone) {
    ::_putenv_s("TZ", zone);
    ::_tzset();
}

int StatusSeenByParent(int status) {
    return status;
}

double ThreadCpuSeconds() {
    FILETIME created, ended, kernel, user;
    if (!::GetThreadTimes(::GetCurrentThread(), &created, &ended, &kernel, &user)) {
        return 0;
    }
    auto ticks = [](const FILETIME& t) {
        return (static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    return static_cast<double>(ticks(kernel) + ticks(user)) / 1e7;  // 100 ns units
}

bool SetModifiedTicks(const std::filesystem::path& file, int64_t modified_ticks) {
    const HANDLE handle =
        ::CreateFileW(file.wstring().c_str(), FILE_WRITE_ATTRIBUTES,
                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return false;
    }
    FILETIME time;
    time.dwLowDateTime = static_cast<DWORD>(static_cast<uint64_t>(modified_ticks));
    time.dwHighDateTime = static_cast<DWORD>(static_cast<uint64_t>(modified_ticks) >> 32);
    const bool set = ::SetFileTime(handle, nullptr, nullptr, &time) != 0;
    ::CloseHandle(handle);
    return set;
}
