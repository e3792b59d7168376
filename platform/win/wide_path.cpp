/*
 * Makes paths absolute and prefixed for the wide file calls, and asks the system where an open
 * file or folder really lies. Failures come back as values: ok stays false, or the string is
 * empty. HostPathIsWithin compares plain text, so it needs two paths of the same form, such as two
 * results of HostFinalPath.
 */
#include "platform/win/wide_path.h"

#include <windows.h>

namespace platform {

namespace {

constexpr std::wstring_view kLongPrefix = L"\\\\?\\";
constexpr std::wstring_view kDevicePrefix = L"\\\\.\\";
constexpr std::wstring_view kUncPrefix = L"\\\\";
constexpr std::wstring_view kLongUncPrefix = L"\\\\?\\UNC\\";

bool StartsWith(std::wstring_view text, std::wstring_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

WidePath HostWidePath(std::u16string_view path) {
    WidePath result;
    if (path.empty() || path.find(u'\0') != std::u16string_view::npos) {
        return result;
    }
    const std::wstring given(path.begin(), path.end());
    // An already prefixed name is passed on as given: its dots and slashes are not resolved, and
    // is_device stays false.
    if (StartsWith(given, kLongPrefix)) {
        result.ok = true;
        result.text = given;
        return result;
    }
    // The full name: "." and ".." resolved, slashes turned into backslashes,
    // a device name such as CON turned into its "\\.\" form.
    DWORD size = ::GetFullPathNameW(given.c_str(), 0, nullptr, nullptr);
    std::wstring full;
    while (size > 0) {
        full.resize(size);
        // A return below size is the length without the NUL; a larger one is the room needed.
        // Failure returns 0, which leaves full empty for the test after the loop.
        const DWORD written = ::GetFullPathNameW(given.c_str(), size, full.data(), nullptr);
        if (written < size) {
            full.resize(written);
            break;
        }
        size = written;  // the name grew in between: try again with room for it
    }
    if (size == 0 || full.empty()) {
        return result;
    }
    result.ok = true;
    // Tested before the UNC prefix, which "\\.\" also starts with: "\\.\CON" would otherwise
    // become "\\?\UNC\.\CON".
    if (StartsWith(full, kDevicePrefix)) {
        result.is_device = true;
        result.text = full;
    } else if (StartsWith(full, kUncPrefix)) {
        result.text = std::wstring(kLongUncPrefix) + full.substr(kUncPrefix.size());
    } else {
        result.text = std::wstring(kLongPrefix) + full;
    }
    return result;
}

std::wstring HostFinalPath(void* handle) {
    std::wstring path(MAX_PATH, L'\0');
    DWORD size = ::GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()),
                                             FILE_NAME_NORMALIZED);
    if (size >= path.size()) {
        path.assign(size + 1, L'\0');
        size = ::GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()),
                                           FILE_NAME_NORMALIZED);
    }
    if (size == 0 || size >= path.size()) {
        return std::wstring();
    }
    path.resize(size);
    return path;
}

std::wstring HostFinalPathOf(const std::wstring& name) {
    // No access rights are requested, as only the name is wanted. Opening a folder needs
    // FILE_FLAG_BACKUP_SEMANTICS. Links are followed, so one that leads to nothing fails here.
    const HANDLE handle =
        ::CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return std::wstring();
    }
    std::wstring path = HostFinalPath(handle);
    ::CloseHandle(handle);
    return path;
}

bool HostPathIsWithin(const std::wstring& path, const std::wstring& folder) {
    if (folder.empty() || path.size() < folder.size() ||
        ::CompareStringOrdinal(path.data(), static_cast<int>(folder.size()), folder.data(),
                               static_cast<int>(folder.size()), TRUE) != CSTR_EQUAL) {
        return false;
    }
    // The match has to end at a separator: "C:\work" holds "C:\work\a" but not "C:\workshop". A
    // folder such as "C:\" brings its own.
    return path.size() == folder.size() || path[folder.size()] == L'\\' || folder.back() == L'\\';
}

}  // namespace platform
