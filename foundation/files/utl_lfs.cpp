/*
 * Maps export paths to paths relative to the working directory and runs the file and folder
 * operations on them. A stream has one of two back ends at a time: the atomic output for "w" and
 * "w+", or a plain descriptor for "r" and "r+". Open picks one, and Write and Close ask output_
 * first and fall back to the descriptor. After Close or Discard the same stream can be opened
 * again.
 */
#include "foundation/files/utl_lfs.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/host_file.h"

namespace {

constexpr size_t kMountPrefixLength = 5;  // "/usb/"

// The host path of an export path: what follows the mount prefix; null when
// the path is null or shorter than the prefix.
const char* HostPart(const char* export_path) {
    if (export_path == nullptr || std::strlen(export_path) < kMountPrefixLength) {
        return nullptr;
    }
    // The result points into the caller's string and lives only as long as it does. "/usb/a.csv"
    // gives "a.csv"; "/usb/" gives an empty text, not null.
    return export_path + kMountPrefixLength;
}

std::u16string Wide(const char* text) {
    return platform::Utf8ToUtf16(text);
}

// The view does not own the characters. The calls below pass a temporary, which lives until the
// host call returns, so the view must not be kept beyond that.
std::u16string_view View(const CBasicStr<char16_t>& text) {
    return std::u16string_view(text.GetString(), static_cast<size_t>(text.GetLength()));
}

}  // namespace

CBasicStr<char16_t> LocalMapPath(const char* path) {
    const std::u16string wide = Wide(path == nullptr ? "" : path);
    const std::u16string host = (!wide.empty() && wide[0] == u'/' ? u"." : u"./") + wide;
    return CBasicStr<char16_t>(host.c_str(), static_cast<int32_t>(host.size()));
}

bool CUtlLFS::IsDirectory(const char* export_path) {
    const char* host = HostPart(export_path);
    platform::HostFileStatus status;
    return host != nullptr && platform::HostStat(Wide(host), &status) && status.is_directory;
}

int32_t CUtlLFS::Remove(const char* export_path) {
    const char* host = HostPart(export_path);
    if (host == nullptr) {
        return -1;
    }
    // Folders and files need different host calls. A name that does not exist is no folder, so it
    // goes to the unlink, whose failure gives -1.
    const int rc = IsDirectory(export_path) ? platform::HostRemoveDirectory(Wide(host))
                                            : platform::HostUnlink(View(LocalMapPath(host)));
    return rc == 0 ? 0 : -1;
}

int32_t CUtlLFS::MakeDirectory(const char* local_path) {
    if (local_path == nullptr) {
        return -1;
    }
    return platform::HostMakeDirectory(View(LocalMapPath(local_path))) == 0 ? 0 : -1;
}

CUtlLFSStream::~CUtlLFSStream() {
    Discard();
}

int32_t CUtlLFSStream::Open(const char* path, const char* mode) {
    const char* host = HostPart(path);
    if (IsOpen() || host == nullptr || mode == nullptr) {
        return -1;
    }
    const std::string_view m(mode);
    if (m == "w" || m == "w+") {
        return output_.Open(host) ? 0 : -1;
    }
    uint32_t flags;
    if (m == "r") {
        flags = platform::kHostOpenRead;
    } else if (m == "r+") {
        flags = platform::kHostOpenReadWrite;
    } else {
        return -1;
    }
    const int fd = platform::HostOpen(Wide(host), flags);
    if (fd < 0) {
        return -1;
    }
    direct_fd_ = fd;
    // Close leaves this flag as it was, so a failed write on an earlier file would otherwise fail
    // this one too.
    direct_failed_ = false;
    return 0;
}

int32_t CUtlLFSStream::Close() {
    if (output_.IsOpen()) {
        return output_.Commit() ? 0 : -1;
    }
    if (direct_fd_ < 0) {
        return -1;
    }
    bool good = !direct_failed_ && platform::HostSync(direct_fd_);
    // HostClose stands on the left of && so that the descriptor is released even when a write or
    // the sync has failed.
    good = platform::HostClose(direct_fd_) && good;
    direct_fd_ = -1;
    return good ? 0 : -1;
}

int32_t CUtlLFSStream::Write(const void* data, int32_t n) {
    if (data == nullptr || n < 0 || !IsOpen()) {
        return -1;
    }
    if (output_.IsOpen()) {
        return output_.Write(data, static_cast<size_t>(n)) ? n : -1;
    }
    if (direct_failed_ || !platform::HostWriteAll(direct_fd_, data, static_cast<size_t>(n))) {
        direct_failed_ = true;
        return -1;
    }
    return n;
}

void CUtlLFSStream::Discard() {
    output_.Abort();
    if (direct_fd_ >= 0) {
        (void)platform::HostClose(direct_fd_);  // discarded: what it held is dropped anyway
        direct_fd_ = -1;
    }
}

const char* CUtlLFSExport::GetRootPath(int32_t root_kind) {
    return root_kind == 0 ? "/usb/" : nullptr;
}

int32_t CUtlLFSExport::Open(const char* name, const char* mode) {
    const char* root = GetRootPath(root_kind_);
    if (root == nullptr || name == nullptr) {
        return -1;
    }
    char path[kMaxPath + 1];
    std::snprintf(path, sizeof path, "%s%s", root, name);
    // The qualified name calls the base version; a plain Open(path, mode) would be dispatched back
    // to this override.
    return CUtlLFSStream::Open(path, mode);
}

void CleanupExportDir(int32_t flag) {
    if (flag != 0) {
        CUtlLFSDir listing;  // built empty and dropped: there is nothing to clean
    }
}
