/*
 * Turns controller paths into host paths below one shared base folder and opens, closes, examines
 * and deletes the files there through the platform layer. The functions that take a path build the
 * host path through HostPath, which reads the base at the moment of the call, so FfsSetRoot has to
 * run before the first path is used and a later change affects only later calls. FfsStat opens the
 * path and leaves the rest to FfsFStat, and the plain size is taken from that status.
 */
#include "foundation/files/ffs_ops.h"

#include <string>
#include <string_view>
#include <vector>

#include "foundation/files/little_endian.h"
#include "platform/host_file.h"

// FfsOpen passes the host's codes on unchanged, so both sets must have equal values; a difference
// stops the build. kFfsErrState is missing here because this layer sets it itself.
static_assert(kFfsErrFailed == platform::kHostFailed && kFfsErrInvalid == platform::kHostInvalid &&
              kFfsErrAccess == platform::kHostAccess && kFfsErrExists == platform::kHostExists &&
              kFfsErrOther == platform::kHostOther && kFfsErrTooMany == platform::kHostTooMany);

namespace {

CBasicStr<char16_t>& Root() {
    // Made on first use, so the base is ready even when static initialisation elsewhere asks for
    // it.
    static CBasicStr<char16_t> root(u"");
    return root;
}

std::u16string_view View(const CBasicStr<char16_t>& text) {
    // A string without a buffer returns null and becomes an empty view. The view borrows the
    // string's buffer and is valid only until that string changes.
    return text.GetString() == nullptr
               ? std::u16string_view()
               : std::u16string_view(text.GetString(), static_cast<size_t>(text.GetLength()));
}

int32_t Saturate32(int64_t value) {
    // A plain cast would turn a size of 3221225472 into -1073741824, which callers would take for
    // an error code; here it becomes 2147483647.
    return value > INT32_MAX   ? INT32_MAX
           : value < INT32_MIN ? INT32_MIN
                               : static_cast<int32_t>(value);
}

void FillStatus(const platform::HostFileStatus& host, FfsStat_t* status) {
    status->attributes = host.is_directory ? kFfsAttrDirectory : 0;
    status->size = Saturate32(host.size);
    status->mtime = Saturate32(host.modified);
}

// The host path of a controller path (see FfsMapPath), made in one piece for
// the operations here that hand it straight to the host.
std::u16string HostPath(const char* path) {
    const std::u16string wide = platform::Utf8ToUtf16(path == nullptr ? "" : path);
    std::u16string_view base = View(Root());
    if (base.empty()) {
        // The default folder supplies the slash only when the path has none, so "/FLASH/a" and
        // "FLASH/a" both give "./sflfs/FLASH/a". A base that was set is joined to the path as it
        // stands.
        base = wide.empty() || wide[0] != u'/' ? u"./sflfs/" : u"./sflfs";
    }
    std::u16string host;
    host.reserve(base.size() + wide.size());
    host.append(base).append(wide);
    return host;
}

}  // namespace

void FfsSetRoot(const char16_t* root) {
    // A null root empties the base, which brings back the default folder.
    Root().SetText(root == nullptr ? u"" : root);
}

const CBasicStr<char16_t>& FfsGetRoot() {
    return Root();
}

CBasicStr<char16_t> FfsMapPath(const char* path) {
    const std::u16string host = HostPath(path);
    return CBasicStr<char16_t>(host.c_str(), static_cast<int32_t>(host.size()));
}

std::string FfsHostName(const char* path) {
    return platform::Utf16ToUtf8(HostPath(path));
}

int32_t FfsOpen(int32_t flags, const char* path) {
    // Only the bare value 1 goes this way; reading combined with any other flag, such as
    // kFfsCreate, is opened by HostOpen below.
    if (flags == kFfsRead) {
        return platform::HostOpenInput(HostPath(path));  // a stored file read in
    }
    uint32_t host_flags = static_cast<uint32_t>(flags) & 3u;
    // Bits 2 and 3 are compared as one field, so only the value 4 creates a file: kFfsWrite | 8 is
    // 10, and 10 & 0xC is 8, which does not.
    if ((flags & 0xC) == kFfsCreate) {
        host_flags |= platform::kHostOpenCreate;
    }
    if (flags & kFfsAppend) {
        host_flags |= platform::kHostOpenAppend;
    }
    if (flags & kFfsTruncate) {
        host_flags |= platform::kHostOpenTruncate;
    }
    return platform::HostOpen(HostPath(path), host_flags);
}

int32_t FfsClose(int32_t fd) {
    return platform::HostClose(fd) ? 0 : kFfsErrFailed;
}

int32_t FfsUnlink(const char* path) {
    return platform::HostUnlink(HostPath(path)) == 0 ? 0 : kFfsErrFailed;
}

int32_t FfsFStat(int32_t fd, FfsStat_t* status) {
    platform::HostFileStatus host;
    // On failure the caller's record is left untouched; a null record and a failed host query give
    // the same code.
    if (status == nullptr || !platform::HostFStat(fd, &host)) {
        return kFfsErrState;
    }
    FillStatus(host, status);
    return 0;
}

int32_t FfsStat(const char* path, FfsStat_t* status) {
    // The path is opened rather than examined by name, so what HostOpenInput refuses has no
    // status. The open's own code is dropped in favour of kFfsErrState.
    const int fd = platform::HostOpenInput(HostPath(path), platform::HostInputKind::kFileOrFolder);
    if (fd < 0) {
        return kFfsErrState;
    }
    const int32_t rc = FfsFStat(fd, status);
    (void)FfsClose(fd);  // a file only read: its close loses nothing
    return rc;
}

int32_t FfsFileLength(int32_t fd) {
    FfsStat_t status;
    return FfsFStat(fd, &status) == 0 ? status.size : kFfsErrState;
}

int32_t FfsGetFileSize(const char* path, bool compressed) {
    if (!compressed) {
        FfsStat_t status;
        const int32_t rc = FfsStat(path, &status);
        return rc == 0 ? status.size : rc;
    }
    const std::string name = std::string(path == nullptr ? "" : path) + ".gz";
    const int fd = FfsOpen(kFfsRead, name.c_str());
    // Here the code of the failed open is passed on, whereas the plain branch gives kFfsErrState
    // for a missing file.
    if (fd < 0) {
        return fd;
    }
    platform::HostFileStatus host;
    // Stays in force when the status fails, the file has 1 to 3 bytes, or fewer than four bytes
    // can be read.
    int32_t result = kFfsErrState;
    if (platform::HostFStat(fd, &host)) {
        if (host.size == 0) {
            result = 0;
        } else if (host.size >= 4) {
            unsigned char field[4];
            // A gzip file ends with its uncompressed length, low byte first: 100000 is stored as
            // A0 86 01 00. The field holds the length modulo 2^32.
            if (platform::HostReadAt(fd, host.size - 4, field, 4) == 4) {
                const uint32_t length = GetLE32(field);
                // A length that does not fit a signed size would read as
                // an error code: it is held at the largest size.
                result = length > INT32_MAX ? INT32_MAX : static_cast<int32_t>(length);
            }
        }
    }
    (void)FfsClose(fd);  // a file only read: its close loses nothing
    return result;
}

int32_t FfsIsDirectory(const char* path) {
    std::string name(path == nullptr ? "" : path);
    // One closing slash is dropped, so "/FLASH/" is examined as "/FLASH"; the length test keeps
    // "/" itself from becoming empty.
    if (name.size() > 1 && name.back() == '/') {
        name.pop_back();
    }
    platform::HostFileStatus host;
    if (!platform::HostStat(HostPath(name.c_str()), &host)) {
        return kFfsErrState;
    }
    return host.is_directory ? 1 : 0;
}

void FfsRemove(const char* path, bool compressed) {
    const std::string name = std::string(path == nullptr ? "" : path) + (compressed ? ".gz" : "");
    FfsUnlink(name.c_str());
}
