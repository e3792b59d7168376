#include "platform/host_folder.h"

#include <windows.h>
#include <winternl.h>

#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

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

// True when the open handle is the entry of that name in the held folder
// itself: a host that follows a link all the same (wine opens what a POSIX
// link leads to, and gives that file's real path) gives a handle that lies
// elsewhere, or under another name.  The paths are compared exactly: both
// are final paths, spelt as the file system keeps them, and a link may lead
// to a name that differs from the entry's only in letter case.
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
    return opened == entry;
}

// Opens the entry of that name relative to the held folder's handle, the
// entry itself (a reparse point is opened, not followed): 0 and the handle
// in *handle, or a result code.  *itself tells whether the handle is the
// entry (see IsEntryOf).
int OpenEntryIn(int folder, std::u16string_view name, ACCESS_MASK access, ULONG share,
                ULONG options, HANDLE* handle, bool* itself) {
    if (!IsOwnName(name) || name.size() > 32767) {
        return kHostInvalid;
    }
    UNICODE_STRING text;
    text.Buffer = const_cast<PWSTR>(reinterpret_cast<const wchar_t*>(name.data()));
    text.Length = static_cast<USHORT>(name.size() * sizeof(wchar_t));
    text.MaximumLength = text.Length;
    OBJECT_ATTRIBUTES attributes;
    InitializeObjectAttributes(&attributes, &text, OBJ_CASE_INSENSITIVE, HandleOf(folder), nullptr);
    IO_STATUS_BLOCK io{};
    HANDLE opened = nullptr;
    const NTSTATUS status = ::NtCreateFile(
        &opened, access | SYNCHRONIZE, &attributes, &io, nullptr, 0, share, FILE_OPEN,
        options | FILE_OPEN_REPARSE_POINT | FILE_OPEN_FOR_BACKUP_INTENT |
            FILE_SYNCHRONOUS_IO_NONALERT,
        nullptr, 0);
    if (!NT_SUCCESS(status)) {
        return CodeOf(::RtlNtStatusToDosError(status));
    }
    *handle = opened;
    *itself = IsEntryOf(opened, folder, name);
    return 0;
}

// What the open entry is; a handle that is not the entry itself is a link
// the host followed.
HostEntryKind KindOf(HANDLE handle, bool itself) {
    if (!itself) {
        return HostEntryKind::kLink;
    }
    FILE_ATTRIBUTE_TAG_INFO tag{};
    if (!::GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &tag, sizeof tag)) {
        return HostEntryKind::kOther;  // nothing known of it: acted on as nothing
    }
    if ((tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        return HostEntryKind::kLink;
    }
    if ((tag.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return HostEntryKind::kFolder;
    }
    return ::GetFileType(handle) == FILE_TYPE_DISK ? HostEntryKind::kFile : HostEntryKind::kOther;
}

// Deletes the open entry; it goes when the last handle to it is closed.
int DeleteThrough(HANDLE handle) {
    FILE_DISPOSITION_INFO remove{};
    remove.DeleteFile = TRUE;
    return ::SetFileInformationByHandle(handle, FileDispositionInfo, &remove, sizeof remove)
               ? 0
               : LastCode();
}

// Which entry the open handle is.
bool IdentityOfHandle(HANDLE handle, HostFileIdentity* identity) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(handle, &info)) {
        return false;
    }
    *identity = IdentityOf(info);
    return true;
}

// Gives the open entry the name in the held folder (the system's own call:
// the Win32 one takes the name as a path), replacing an entry of that name
// or not.  0 or a result code.
int RenameThrough(HANDLE handle, int folder, std::u16string_view target, bool replace) {
    const size_t bytes = target.size() * sizeof(wchar_t);
    std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFORMATION) + bytes, 0);
    auto* rename = reinterpret_cast<FILE_RENAME_INFORMATION*>(buffer.data());
    rename->ReplaceIfExists = replace ? TRUE : FALSE;
    rename->RootDirectory = HandleOf(folder);
    rename->FileNameLength = static_cast<ULONG>(bytes);
    std::memcpy(rename->FileName, target.data(), bytes);
    IO_STATUS_BLOCK io{};
    const NTSTATUS status = ::NtSetInformationFile(
        handle, &io, rename, static_cast<ULONG>(buffer.size()), FileRenameInformation);
    return NT_SUCCESS(status) ? 0 : CodeOf(::RtlNtStatusToDosError(status));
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
    HANDLE handle = INVALID_HANDLE_VALUE;
    bool itself = false;
    const int opened = OpenEntryIn(folder, name, DELETE | FILE_READ_ATTRIBUTES, kShareAll,
                                   FILE_NON_DIRECTORY_FILE, &handle, &itself);
    if (opened != 0) {
        return opened;
    }
    const int result = itself ? DeleteThrough(handle) : kHostOther;
    ::CloseHandle(handle);
    return result;
}

int HostRemoveOwnFileIn(int folder, std::u16string_view name) {
    // The entry itself is opened, a link or any other reparse point
    // included, never what it leads to; a folder opens too, to be refused
    // like them.  What the handle shows is what its delete removes.
    HANDLE handle = INVALID_HANDLE_VALUE;
    bool itself = false;
    const int opened =
        OpenEntryIn(folder, name, DELETE | FILE_READ_ATTRIBUTES, kShareAll, 0, &handle, &itself);
    if (opened != 0) {
        return opened;
    }
    const int result =
        KindOf(handle, itself) == HostEntryKind::kFile ? DeleteThrough(handle) : kHostNotOwnFile;
    ::CloseHandle(handle);
    return result;
}

int HostStatEntryIn(int folder, std::u16string_view name, HostEntryStatus* status) {
    HANDLE handle = INVALID_HANDLE_VALUE;
    bool itself = false;
    const int opened =
        OpenEntryIn(folder, name, FILE_READ_ATTRIBUTES, kShareAll, 0, &handle, &itself);
    if (opened != 0) {
        return opened;
    }
    status->kind = KindOf(handle, itself);
    status->size = 0;
    status->identity = {};
    (void)IdentityOfHandle(handle, &status->identity);  // none known: matches no handle
    LARGE_INTEGER size{};
    if (status->kind == HostEntryKind::kFile && ::GetFileSizeEx(handle, &size)) {
        status->size = size.QuadPart;
    }
    ::CloseHandle(handle);
    return 0;
}

int HostOpenFolderIn(int folder, std::u16string_view name) {
    // Held as HostOpenFolder holds a folder: it cannot be renamed or removed
    // while it is held.
    HANDLE handle = INVALID_HANDLE_VALUE;
    bool itself = false;
    const int opened =
        OpenEntryIn(folder, name, FILE_LIST_DIRECTORY | FILE_TRAVERSE | FILE_READ_ATTRIBUTES,
                    kFolderShare, FILE_DIRECTORY_FILE, &handle, &itself);
    if (opened != 0) {
        return opened;
    }
    if (KindOf(handle, itself) != HostEntryKind::kFolder) {
        ::CloseHandle(handle);
        return kHostOther;
    }
    const std::wstring path = HostFinalPath(handle);
    const int held = DescriptorOf(handle, _O_RDONLY);
    if (held >= 0) {
        const std::lock_guard<std::mutex> lock(g_names_lock);
        OpenedNames()[held] = path;
    }
    return held;
}

int HostMoveNoReplaceIn(int folder, std::u16string_view source, std::u16string_view target) {
    if (!IsOwnName(target) || target.size() > 32767) {
        return kHostInvalid;
    }
    HANDLE handle = INVALID_HANDLE_VALUE;
    bool itself = false;
    const int opened =
        OpenEntryIn(folder, source, DELETE | FILE_READ_ATTRIBUTES, kShareAll, 0, &handle, &itself);
    if (opened != 0) {
        return opened;
    }
    const int result = itself ? RenameThrough(handle, folder, target, false) : kHostOther;
    ::CloseHandle(handle);
    return result;
}

int HostReplaceWithFileIn(int folder, std::u16string_view source, std::u16string_view target,
                          const HostEntryStatus& checked) {
    if (!IsOwnName(target) || target.size() > 32767 || checked.kind != HostEntryKind::kFile) {
        return kHostInvalid;
    }
    if (!HostActsThroughHandles()) {
        return kHostActsByName;
    }
    // The entry itself, shared for reading and writing only: nobody else
    // renames or removes it while it is held.  What the handle shows is
    // what its rename moves.
    HANDLE handle = INVALID_HANDLE_VALUE;
    bool itself = false;
    const int opened =
        OpenEntryIn(folder, source, DELETE | FILE_READ_ATTRIBUTES,
                    FILE_SHARE_READ | FILE_SHARE_WRITE, FILE_NON_DIRECTORY_FILE, &handle, &itself);
    if (opened != 0) {
        return opened;
    }
    HostFileIdentity identity;
    const bool same = KindOf(handle, itself) == HostEntryKind::kFile &&
                      IdentityOfHandle(handle, &identity) && identity == checked.identity;
    const int result = same ? RenameThrough(handle, folder, target, true) : kHostEntryChanged;
    ::CloseHandle(handle);
    return result;
}

bool HostActsThroughHandles() {
    // wine's own export: a program does not find it on Windows.
    static const bool through_handles = [] {
        const HMODULE system = ::GetModuleHandleW(L"ntdll.dll");
        return system == nullptr || ::GetProcAddress(system, "wine_get_version") == nullptr;
    }();
    return through_handles;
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
