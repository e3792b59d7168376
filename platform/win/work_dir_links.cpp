#include "platform/work_dir_links.h"

#include <windows.h>

#include <string>

#include "platform/win/wide_path.h"

namespace platform {

namespace {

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
        return false;
    }
    return path.size() == dir.size() || path[dir.size()] == L'\\' || dir.back() == L'\\';
}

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
        }
        const WidePath folder = HostWidePath(path.substr(0, end));
        if (!folder.ok || folder.is_device) {
            return false;
        }
        const DWORD attributes = ::GetFileAttributesW(folder.text.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            return false;  // nothing can be written below a folder that is not there
        }
        if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
            continue;
        }
        if (work_dir.empty()) {
            const WidePath here = HostWidePath(u".");
            work_dir = here.ok ? FinalFolderPath(here.text) : std::wstring();
            if (work_dir.empty()) {
                return true;  // nothing to compare with: the link is refused
            }
        }
        const std::wstring real = FinalFolderPath(folder.text);
        if (real.empty() || !IsWithin(real, work_dir)) {
            return true;
        }
    }
    return false;
}

}  // namespace platform
