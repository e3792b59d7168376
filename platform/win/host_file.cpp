#include "platform/host_file.h"

#include <fcntl.h>
#include <io.h>
#include <shlwapi.h>
#include <windows.h>

#include <algorithm>
#include <cstring>

#include "platform/host_folder.h"
#include "platform/win/host_handles.h"
#include "platform/win/std_handle_write.h"
#include "platform/win/wide_path.h"

namespace platform {

namespace {

int64_t SecondsOfFileTime(const FILETIME& time) {
    const int64_t ticks =
        static_cast<int64_t>((uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime);
    // 100-ns ticks since 1601-01-01 to seconds since 1970-01-01, rounded down.
    constexpr int64_t kTicksPerSecond = 10000000;
    constexpr int64_t kEpochSeconds = 11644473600;
    int64_t seconds = ticks / kTicksPerSecond;
    if (ticks % kTicksPerSecond < 0) {
        --seconds;
    }
    return seconds - kEpochSeconds;
}

int64_t TicksOf(const FILETIME& time) {
    return static_cast<int64_t>((uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime);
}

void FillStatus(const BY_HANDLE_FILE_INFORMATION& info, HostFileStatus* status) {
    status->is_directory = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    status->size = static_cast<int64_t>((uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow);
    status->modified = SecondsOfFileTime(info.ftLastWriteTime);
    status->identity = IdentityOf(info);
    status->permissions = 0666;  // Windows files take their folder's rights
    status->modified_ticks = TicksOf(info.ftLastWriteTime);
}

// The status of an open file or folder: its identity, size and times, and
// its change time, which only the basic information holds.
bool StatusOfHandle(HANDLE handle, HostFileStatus* status) {
    BY_HANDLE_FILE_INFORMATION info{};
    FILE_BASIC_INFO basic{};
    if (!::GetFileInformationByHandle(handle, &info) ||
        !::GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic)) {
        return false;
    }
    FillStatus(info, status);
    status->changed_ticks = basic.ChangeTime.QuadPart;
    return true;
}

// Opens the file or folder the path names (a link followed) for its
// attributes only.
HANDLE OpenForStatus(const std::wstring& name) {
    return ::CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

}  // namespace

int OpenWideFile(const std::wstring& name, uint32_t flags) {
    DWORD access = 0;
    int crt_flags = 0;
    switch (flags & 3u) {
        case kHostOpenRead:
            access = GENERIC_READ;
            crt_flags = _O_RDONLY;
            break;
        case kHostOpenWrite:
            access = GENERIC_WRITE;
            break;
        case kHostOpenReadWrite:
            access = GENERIC_READ | GENERIC_WRITE;
            break;
        default:
            return kHostInvalid;
    }
    if (flags & kHostOpenAppend) {
        // Every write goes to the end, whoever else writes to the file.
        access = (access & ~GENERIC_WRITE) | FILE_APPEND_DATA | SYNCHRONIZE | FILE_READ_ATTRIBUTES;
        crt_flags |= _O_APPEND;
    }
    DWORD disposition = OPEN_EXISTING;
    const bool truncate = (flags & kHostOpenTruncate) != 0;
    if (flags & kHostOpenCreate) {
        if (flags & kHostOpenExclusive) {
            disposition = CREATE_NEW;
        } else {
            disposition = truncate ? CREATE_ALWAYS : OPEN_ALWAYS;
        }
    } else if (truncate) {
        disposition = TRUNCATE_EXISTING;
    }
    // The program's own temporary file is hidden, kept in memory where the
    // system can, and marked for deletion as soon as it exists: the system
    // removes it with the last handle, also when the process is killed,
    // until HostKeepTemporary takes the mark back.
    const bool temporary = (flags & kHostOpenTemporary) != 0;
    DWORD attributes = FILE_ATTRIBUTE_NORMAL;
    if (temporary) {
        access |= DELETE;
        attributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY;
    }
    const HANDLE handle =
        ::CreateFileW(name.c_str(), access, kShareAll, nullptr, disposition, attributes, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return LastCode();
    }
    if (temporary) {
        // Where the file system has no such mark the file is only hidden;
        // the next start removes it if it is left.
        FILE_DISPOSITION_INFO remove{};
        remove.DeleteFile = TRUE;
        (void)::SetFileInformationByHandle(handle, FileDispositionInfo, &remove, sizeof remove);
    }
    return DescriptorOf(handle, crt_flags);
}

int HostOpen(std::u16string_view path, uint32_t flags, unsigned /*permissions*/) {
    const WidePath name = HostWidePath(path);
    if (!name.ok) {
        return kHostInvalid;
    }
    return OpenWideFile(name.text, flags);
}

int HostOpenInput(std::u16string_view path, HostInputKind kind, HostError* why) {
    auto last = [why] {
        const DWORD error = ::GetLastError();
        return FailWith(why, CodeOf(error), HostErrorOf(error));
    };
    const HostError folder{HostReason::kFolder, 0};
    const HostError not_file{HostReason::kNotFile, 0};
    const WidePath name = HostWidePath(path);
    if (!name.ok) {
        return FailWith(why, kHostInvalid, HostError{HostReason::kMissing, 0});
    }
    // A device (CON, NUL, COM1, a pipe) is not opened at all: an open may act
    // on it.  The kind is checked again on the open handle, since the name
    // may have been replaced in between.
    if (name.is_device) {
        return FailWith(why, kHostOther, not_file);
    }
    const DWORD attributes = ::GetFileAttributesW(name.text.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return last();
    }
    const bool folder_allowed = kind == HostInputKind::kFileOrFolder;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && !folder_allowed) {
        return FailWith(why, kHostOther, folder);
    }
    const HANDLE handle =
        ::CreateFileW(name.text.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                      folder_allowed ? FILE_FLAG_BACKUP_SEMANTICS : FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return last();
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (::GetFileType(handle) != FILE_TYPE_DISK || !::GetFileInformationByHandle(handle, &info) ||
        ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && !folder_allowed)) {
        const bool is_folder = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        ::CloseHandle(handle);
        return FailWith(why, kHostOther, is_folder ? folder : not_file);
    }
    return DescriptorOf(handle, _O_RDONLY);
}

namespace {

// Reads until n bytes or the end of the file, from the file position or,
// with an offset of 0 or more, from that offset.
int64_t ReadFully(int fd, int64_t offset, void* buffer, size_t n) {
    const HANDLE handle = HandleOf(fd);
    if (handle == INVALID_HANDLE_VALUE) {
        return kHostFailed;
    }
    auto* at = static_cast<unsigned char*>(buffer);
    size_t done = 0;
    while (done < n) {
        const DWORD want = static_cast<DWORD>(std::min<size_t>(n - done, kHandleStep));
        DWORD got = 0;
        BOOL ok;
        if (offset < 0) {
            ok = ::ReadFile(handle, at + done, want, &got, nullptr);
        } else {
            OVERLAPPED where{};
            const uint64_t position = static_cast<uint64_t>(offset) + done;
            where.Offset = static_cast<DWORD>(position);
            where.OffsetHigh = static_cast<DWORD>(position >> 32);
            ok = ::ReadFile(handle, at + done, want, &got, &where);
        }
        if (!ok) {
            if (::GetLastError() == ERROR_HANDLE_EOF) {
                break;
            }
            return kHostFailed;
        }
        if (got == 0) {
            break;
        }
        done += got;
    }
    return static_cast<int64_t>(done);
}

}  // namespace

int64_t HostRead(int fd, void* buffer, size_t n) {
    return ReadFully(fd, -1, buffer, n);
}

int64_t HostReadAt(int fd, int64_t offset, void* buffer, size_t n) {
    if (offset < 0) {
        return kHostFailed;
    }
    // A read at an offset moves a synchronous handle's position: it is put
    // back, so that the next plain read goes on where the last one ended.
    const HANDLE handle = HandleOf(fd);
    LARGE_INTEGER position{};
    const LARGE_INTEGER zero{};
    if (!::SetFilePointerEx(handle, zero, &position, FILE_CURRENT)) {
        return kHostFailed;
    }
    const int64_t got = ReadFully(fd, offset, buffer, n);
    ::SetFilePointerEx(handle, position, nullptr, FILE_BEGIN);
    return got;
}

bool HostWriteAll(int fd, const void* data, size_t n) {
    const HANDLE handle = HandleOf(fd);
    if (handle == INVALID_HANDLE_VALUE) {
        return false;
    }
    return WriteWhole(handle, data, n);
}

bool HostTruncate(int fd, int64_t length) {
    if (length < 0) {
        return false;
    }
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = length;
    return ::SetFileInformationByHandle(HandleOf(fd), FileEndOfFileInfo, &end, sizeof end) != 0;
}

bool HostSync(int fd) {
    const HANDLE handle = HandleOf(fd);
    // Only a file on a disk has anything to push.
    if (::GetFileType(handle) != FILE_TYPE_DISK) {
        return true;
    }
    return ::FlushFileBuffers(handle) != 0;
}

void HostStartWriteBack(int /*fd*/, int64_t /*offset*/, int64_t /*length*/) {
    // The system writes back on its own; the commit's flush waits for the rest.
}

bool HostClose(int fd) {
    return ::_close(fd) == 0;
}

bool HostFStat(int fd, HostFileStatus* status) {
    return StatusOfHandle(HandleOf(fd), status);
}

bool HostStat(std::u16string_view path, HostFileStatus* status) {
    const WidePath name = HostWidePath(path);
    if (!name.ok || name.is_device) {
        return false;
    }
    const HANDLE handle = OpenForStatus(name.text);
    if (handle == INVALID_HANDLE_VALUE) {
        return false;
    }
    const bool ok = StatusOfHandle(handle, status);
    ::CloseHandle(handle);
    return ok;
}

bool HostNamesIgnoreCase() {
    return true;
}

bool HostExists(std::u16string_view path) {
    const WidePath name = HostWidePath(path);
    if (!name.ok || name.is_device) {
        return false;
    }
    // The shell's check takes names up to the classic length; a longer one
    // is asked of the file system directly.
    if (name.text.size() < MAX_PATH) {
        return ::PathFileExistsW(name.text.c_str()) != 0;
    }
    return ::GetFileAttributesW(name.text.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool HostIsSymbolicLink(std::u16string_view path) {
    const WidePath name = HostWidePath(path);
    if (!name.ok || name.is_device) {
        return false;
    }
    const DWORD attributes = ::GetFileAttributesW(name.text.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

int HostUnlink(std::u16string_view path) {
    const WidePath name = HostWidePath(path);
    if (!name.ok) {
        return kHostInvalid;
    }
    return ::DeleteFileW(name.text.c_str()) ? 0 : LastCode();
}

int HostRemoveDirectory(std::u16string_view path) {
    const WidePath name = HostWidePath(path);
    if (!name.ok) {
        return kHostInvalid;
    }
    return ::RemoveDirectoryW(name.text.c_str()) ? 0 : LastCode();
}

int HostMakeDirectory(std::u16string_view path) {
    const WidePath name = HostWidePath(path);
    if (!name.ok) {
        return kHostInvalid;
    }
    return ::CreateDirectoryW(name.text.c_str(), nullptr) ? 0 : LastCode();
}

int HostMoveNoReplace(std::u16string_view source, std::u16string_view target) {
    const WidePath from = HostWidePath(source);
    const WidePath to = HostWidePath(target);
    if (!from.ok || !to.ok) {
        return kHostInvalid;
    }
    if (::MoveFileExW(from.text.c_str(), to.text.c_str(), 0)) {
        return 0;
    }
    const DWORD error = ::GetLastError();
    return error == ERROR_NOT_SAME_DEVICE ? kHostMoveUnsupported : CodeOf(error);
}

size_t HostBaseNameStart(std::string_view utf8_path) {
    const size_t separator = utf8_path.find_last_of("/\\");
    if (separator != std::string_view::npos) {
        return separator + 1;
    }
    // "C:name" is the name in drive C's current folder.
    return utf8_path.size() >= 2 && utf8_path[1] == ':' ? 2 : 0;
}

bool HostListDirectory(std::u16string_view path, std::vector<std::u16string>* names) {
    names->clear();
    std::u16string pattern(path);
    if (!pattern.empty() && pattern.back() != u'/' && pattern.back() != u'\\') {
        pattern += u'\\';
    }
    pattern += u'*';
    const WidePath name = HostWidePath(pattern);
    if (!name.ok || name.is_device) {
        return false;
    }
    WIN32_FIND_DATAW entry{};
    const HANDLE find = ::FindFirstFileW(name.text.c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE) {
        // An empty folder still has "." and ".."; no entry at all is a failure.
        return false;
    }
    do {
        const wchar_t* n = entry.cFileName;
        if (std::wcscmp(n, L".") == 0 || std::wcscmp(n, L"..") == 0) {
            continue;
        }
        names->push_back(std::u16string(reinterpret_cast<const char16_t*>(n), std::wcslen(n)));
    } while (::FindNextFileW(find, &entry));
    ::FindClose(find);
    return true;
}

}  // namespace platform
