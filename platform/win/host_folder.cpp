#include "platform/host_folder.h"

#include <windows.h>

#include <map>
#include <mutex>
#include <string>

#include "platform/host_file.h"
#include "platform/win/host_handles.h"
#include "platform/win/wide_path.h"

namespace platform {

namespace {

// A replace refused while another process holds the target (its own
// rename, a reader without delete sharing) is asked again this long, with
// short pauses.
constexpr ULONGLONG kReplaceRetryMs = 1000;
constexpr DWORD kReplacePauseMs = 10;

// A held folder lets others read and write in it, but it cannot be renamed
// or removed while it is held.
constexpr DWORD kFolderShare = FILE_SHARE_READ | FILE_SHARE_WRITE;

// The full name each held folder was opened by.  A held folder cannot be
// renamed or removed, nor can a folder above it, so the name keeps naming
// it; the folder's final path, where the host gives one, is asked first all
// the same (some hosts give none for a long one).
std::mutex g_names_lock;
std::map<int, std::wstring>& OpenedNames() {
    static std::map<int, std::wstring> names;
    return names;
}

std::wstring OpenedName(int folder) {
    const std::lock_guard<std::mutex> lock(g_names_lock);
    const auto found = OpenedNames().find(folder);
    return found == OpenedNames().end() ? std::wstring() : found->second;
}

// Where the held folder is: its final path, or else the name it was opened by.
std::wstring FolderPath(int folder, bool* final) {
    std::wstring path = HostFinalPath(HandleOf(folder));
    *final = !path.empty();
    return *final ? path : OpenedName(folder);
}

bool IsOwnName(std::u16string_view name) {
    return !name.empty() && name != u"." && name != u".." &&
           name.find_first_of(u"/\\:") == std::u16string_view::npos &&
           name.find(u'\0') == std::u16string_view::npos;
}

// The wide name of a name in the held folder; empty when there is none.
std::wstring ChildName(int folder, std::u16string_view name) {
    if (!IsOwnName(name)) {
        return std::wstring();
    }
    bool final = false;
    std::wstring path = FolderPath(folder, &final);
    if (path.empty()) {
        return path;
    }
    if (path.back() != L'\\') {
        path += L'\\';
    }
    path.append(name.begin(), name.end());
    return path;
}

}  // namespace

int HostOpenFolder(std::u16string_view path, HostFolderPlace place) {
    const WidePath name = HostWidePath(path.empty() ? std::u16string_view(u".") : path);
    if (!name.ok || name.is_device) {
        return kHostInvalid;
    }
    const HANDLE handle =
        ::CreateFileW(name.text.c_str(), FILE_READ_ATTRIBUTES, kFolderShare, nullptr, OPEN_EXISTING,
                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return LastCode();
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(handle, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        ::CloseHandle(handle);
        return kHostOther;
    }
    const int folder = DescriptorOf(handle, _O_RDONLY);
    if (folder < 0) {
        return folder;
    }
    std::wstring opened = name.text;
    while (opened.size() > 1 && opened.back() == L'\\' && opened[opened.size() - 2] != L':') {
        opened.pop_back();
    }
    {
        const std::lock_guard<std::mutex> lock(g_names_lock);
        OpenedNames()[folder] = std::move(opened);
    }
    if (place == HostFolderPlace::kInWorkingDir && !HostFolderInWorkingDir(folder)) {
        HostCloseFolder(folder);
        return kHostOutsideWorkingDir;
    }
    return folder;
}

void HostCloseFolder(int folder) {
    {
        const std::lock_guard<std::mutex> lock(g_names_lock);
        OpenedNames().erase(folder);
    }
    (void)HostClose(folder);  // only read: nothing to report
}

bool HostFolderInWorkingDir(int folder) {
    bool final = false;
    const std::wstring path = FolderPath(folder, &final);
    const WidePath here = HostWidePath(u".");
    if (path.empty() || !here.ok) {
        return false;
    }
    // Both final paths, or else both full names: a check of the names
    // alone, which leaves a folder link on the way to HostFolderLeavesWorkingDir
    // (none can be put in while the folder is held).
    return HostPathIsWithin(path, final ? HostFinalPathOf(here.text) : here.text);
}

bool HostSameFolder(int folder, int other) {
    BY_HANDLE_FILE_INFORMATION a{};
    BY_HANDLE_FILE_INFORMATION b{};
    return ::GetFileInformationByHandle(HandleOf(folder), &a) &&
           ::GetFileInformationByHandle(HandleOf(other), &b) &&
           a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
           a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
}

int HostOpenIn(int folder, std::u16string_view name, uint32_t flags, unsigned /*permissions*/) {
    const std::wstring path = ChildName(folder, name);
    return path.empty() ? kHostInvalid : OpenWideFile(path, flags);
}

bool HostKeepTemporary(int fd) {
    const HANDLE handle = HandleOf(fd);
    FILE_DISPOSITION_INFO keep{};
    keep.DeleteFile = FALSE;
    if (!::SetFileInformationByHandle(handle, FileDispositionInfo, &keep, sizeof keep)) {
        return false;
    }
    // The file that takes the target's name is a plain one, seen in every
    // listing; the times stay as they are (0).
    FILE_BASIC_INFO plain{};
    plain.FileAttributes = FILE_ATTRIBUTE_ARCHIVE;
    return ::SetFileInformationByHandle(handle, FileBasicInfo, &plain, sizeof plain) != 0;
}

int HostOpenUnnamedIn(int /*folder*/, unsigned /*permissions*/) {
    // A file here always has a name: the caller makes a named one.
    return kHostOther;
}

int HostNameUnnamedIn(int /*fd*/, int /*folder*/, std::u16string_view /*name*/) {
    return kHostInvalid;
}

int HostReplaceIn(int folder, std::u16string_view source, std::u16string_view target) {
    const std::wstring from = ChildName(folder, source);
    const std::wstring to = ChildName(folder, target);
    if (from.empty() || to.empty()) {
        return kHostInvalid;
    }
    const ULONGLONG start = ::GetTickCount64();
    while (true) {
        // The rename itself reaches the medium before the call returns.
        if (::MoveFileExW(from.c_str(), to.c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            return 0;
        }
        const DWORD error = ::GetLastError();
        if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) ||
            ::GetTickCount64() - start >= kReplaceRetryMs) {
            return CodeOf(error);
        }
        ::Sleep(kReplacePauseMs);
    }
}

int HostFilePermissionsIn(int /*folder*/, std::u16string_view /*name*/) {
    return kHostOther;  // a file takes its folder's inherited rights
}

bool HostSetPermissions(int /*fd*/, unsigned /*permissions*/) {
    return true;
}

int HostUnlinkIn(int folder, std::u16string_view name) {
    const std::wstring path = ChildName(folder, name);
    if (path.empty()) {
        return kHostInvalid;
    }
    return ::DeleteFileW(path.c_str()) ? 0 : LastCode();
}

namespace {

// True when the open handle is the entry of that name in the held folder
// itself: a host that follows a link all the same (wine opens what a POSIX
// link leads to) gives a handle that lies elsewhere, or under another name.
bool IsEntryOf(HANDLE handle, int folder, std::u16string_view name) {
    std::wstring entry = HostFinalPath(HandleOf(folder));
    const std::wstring opened = HostFinalPath(handle);
    if (entry.empty() || opened.empty()) {
        return false;
    }
    if (entry.back() != L'\\') {
        entry += L'\\';
    }
    entry.append(name.begin(), name.end());
    // Of the same length, the one lies within the other only when they are one.
    return opened.size() == entry.size() && HostPathIsWithin(opened, entry);
}

}  // namespace

int HostRemoveOwnFileIn(int folder, std::u16string_view name) {
    const std::wstring path = ChildName(folder, name);
    if (path.empty()) {
        return kHostInvalid;
    }
    // The entry itself is opened, a link or any other reparse point
    // included, never what it leads to; a folder opens too, to be refused
    // like them.  What the handle shows is what its delete removes.
    const HANDLE handle = ::CreateFileW(
        path.c_str(), DELETE | FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
        FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return LastCode();
    }
    FILE_ATTRIBUTE_TAG_INFO kind{};
    int result = kHostNotOwnFile;
    if (::GetFileType(handle) == FILE_TYPE_DISK &&
        ::GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &kind, sizeof kind) &&
        (kind.FileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) == 0 &&
        IsEntryOf(handle, folder, name)) {
        FILE_DISPOSITION_INFO remove{};
        remove.DeleteFile = TRUE;
        result = ::SetFileInformationByHandle(handle, FileDispositionInfo, &remove, sizeof remove)
                     ? 0
                     : LastCode();
    }
    // The file goes when the last handle to it is closed.
    ::CloseHandle(handle);
    return result;
}

bool HostListFolder(int folder, std::vector<std::u16string>* names) {
    names->clear();
    bool final = false;
    const std::wstring path = FolderPath(folder, &final);
    if (path.empty()) {
        return false;
    }
    return HostListDirectory(std::u16string(path.begin(), path.end()), names);
}

}  // namespace platform
