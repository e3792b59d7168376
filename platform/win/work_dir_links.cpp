#include "platform/work_dir_links.h"

#include <windows.h>

#include <string>

#include "platform/win/wide_path.h"

namespace platform {

namespace {

<<<<<<< HEAD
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
=======
// The final path of a folder with every link on its way followed; empty when
// it cannot be had.
std::wstring FinalFolderPath(const std::wstring& name) {
    HANDLE folder = ::CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (folder == INVALID_HANDLE_VALUE) {
        return std::wstring();
    }
    std::wstring path(MAX_PATH, L'\0');
    DWORD size = ::GetFinalPathNameByHandleW(folder, path.data(), static_cast<DWORD>(path.size()),
                                             FILE_NAME_NORMALIZED);
    if (size >= path.size()) {
        path.assign(size + 1, L'\0');
        size = ::GetFinalPathNameByHandleW(folder, path.data(), static_cast<DWORD>(path.size()),
                                           FILE_NAME_NORMALIZED);
    }
    ::CloseHandle(folder);
    if (size == 0 || size >= path.size()) {
        return std::wstring();
    }
    path.resize(size);
    return path;
}

bool IsWithin(const std::wstring& path, const std::wstring& dir) {
    if (path.size() < dir.size() ||
        ::CompareStringOrdinal(path.data(), static_cast<int>(dir.size()), dir.data(),
                               static_cast<int>(dir.size()), TRUE) != CSTR_EQUAL) {
>>>>>>> win
        return false;
    }
    return path.size() == dir.size() || path[dir.size()] == L'\\' || dir.back() == L'\\';
}

<<<<<<< HEAD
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
=======
}  // namespace

bool HostFolderLeavesWorkingDir(std::u16string_view path) {
    const size_t last = path.find_last_of(u"/\\");
    if (last == std::u16string_view::npos) {
        return false;  // the file sits in the working directory itself
    }
    std::wstring work_dir;
    for (size_t end = path.find_first_of(u"/\\"); end != std::u16string_view::npos && end <= last;
         end = path.find_first_of(u"/\\", end + 1)) {
        if (end == 0 || path[end - 1] == u'/' || path[end - 1] == u'\\') {
            continue;  // an empty component
>>>>>>> win
        }
        const WidePath folder = HostWidePath(path.substr(0, end));
        if (!folder.ok || folder.is_device) {
            return false;
        }
        const DWORD attributes = ::GetFileAttributesW(folder.text.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) {
<<<<<<< HEAD
            return false;
        }
        // A symbolic link or a junction: where does it lead?
=======
            return false;  // nothing can be written below a folder that is not there
        }
>>>>>>> win
        if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
            continue;
        }
        if (work_dir.empty()) {
<<<<<<< HEAD
            work_dir = FinalPath(HostWidePath(u".").text);
=======
            const WidePath here = HostWidePath(u".");
            work_dir = here.ok ? FinalFolderPath(here.text) : std::wstring();
>>>>>>> win
            if (work_dir.empty()) {
                return true;  // nothing to compare with: the link is refused
            }
        }
<<<<<<< HEAD
        const std::wstring real = FinalPath(folder.text);
=======
        const std::wstring real = FinalFolderPath(folder.text);
>>>>>>> win
        if (real.empty() || !IsWithin(real, work_dir)) {
            return true;
        }
    }
    return false;
}

}  // namespace platform
