#include "platform/work_dir_links.h"

#include <windows.h>

#include <string>

#include "platform/win/wide_path.h"

namespace platform {

namespace {

// The final path of an existing file or folder, every link and junction on
// its way followed; empty when it cannot be had (a link to nothing among
// them).
std::wstring FinalPath(const std::wstring& name) {
    const HANDLE handle = ::CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return std::wstring();
    }
    std::wstring path(MAX_PATH, L'\0');
    DWORD n = ::GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()),
                                          FILE_NAME_NORMALIZED);
    if (n >= path.size()) {
        path.resize(n);
        n = ::GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()),
                                        FILE_NAME_NORMALIZED);
    }
    ::CloseHandle(handle);
    if (n == 0 || n >= path.size()) {
        return std::wstring();
    }
    path.resize(n);
    return path;
}

// Names on Windows compare without regard to case.
bool SameName(std::wstring_view a, std::wstring_view b) {
    return a.size() == b.size() &&
           ::CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                                  static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

bool IsWithin(const std::wstring& path, const std::wstring& dir) {
    if (path.size() < dir.size() ||
        !SameName(std::wstring_view(path).substr(0, dir.size()), dir)) {
        return false;
    }
    return path.size() == dir.size() || path[dir.size()] == L'\\' || dir.back() == L'\\';
}

bool IsSeparator(char16_t c) {
    return c == u'/' || c == u'\\';
}

}  // namespace

bool HostFolderLeavesWorkingDir(std::u16string_view path) {
    size_t last = path.size();
    while (last > 0 && !IsSeparator(path[last - 1])) {
        --last;
    }
    if (last == 0) {
        return false;  // the file sits in the working directory itself
    }
    std::wstring work_dir;
    for (size_t end = 0; end < last; ++end) {
        if (!IsSeparator(path[end]) || end == 0 || IsSeparator(path[end - 1])) {
            continue;  // inside a component, or an empty one
        }
        const WidePath folder = HostWidePath(path.substr(0, end));
        if (!folder.ok || folder.is_device) {
            return false;
        }
        const DWORD attributes = ::GetFileAttributesW(folder.text.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            return false;
        }
        // A symbolic link or a junction: where does it lead?
        if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
            continue;
        }
        if (work_dir.empty()) {
            work_dir = FinalPath(HostWidePath(u".").text);
            if (work_dir.empty()) {
                return true;  // nothing to compare with: the link is refused
            }
        }
        const std::wstring real = FinalPath(folder.text);
        if (real.empty() || !IsWithin(real, work_dir)) {
            return true;
        }
    }
    return false;
}

}  // namespace platform
