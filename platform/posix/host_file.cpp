#include "platform/host_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/host_folder.h"
#include "platform/posix/host_codes.h"

namespace platform {

namespace {

std::string HostName(std::u16string_view path) {
    return Utf16ToUtf8(path);
}

}  // namespace

int HostOpen(std::u16string_view path, uint32_t flags, unsigned permissions) {
    const int oflags = OpenFlagsOf(flags);
    if (oflags < 0) {
        return kHostInvalid;
    }
    const std::string name = HostName(path);
    int fd;
    do {
        fd = ::open(name.c_str(), oflags, permissions & 0777);
    } while (fd < 0 && errno == EINTR);
    return fd >= 0 ? fd : CodeOf(errno);
}

namespace {

bool IsInputKind(mode_t mode, HostInputKind kind) {
    return S_ISREG(mode) || (kind == HostInputKind::kFileOrFolder && S_ISDIR(mode));
}

}  // namespace

int HostOpenInput(std::u16string_view path, HostInputKind kind, HostError* why) {
    auto kind_of = [](const struct stat& st) {
        return HostError{S_ISDIR(st.st_mode) ? HostReason::kFolder : HostReason::kNotFile, 0};
    };
    const std::string name = HostName(path);
    // A device is not opened at all (an open may act on it); the kind is
    // checked again on the open descriptor, since the name may have been
    // replaced in between.
    struct stat st {};
    if (::stat(name.c_str(), &st) != 0) {
        const int err = errno;
        return FailWith(why, CodeOf(err), HostErrorOf(err));
    }
    if (!IsInputKind(st.st_mode, kind)) {
        return FailWith(why, kHostOther, kind_of(st));
    }
    int fd;
    do {
        // Non-blocking, so that a pipe put in the file's place cannot stall
        // the open; no controlling terminal is taken.
        fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int err = errno;
        return FailWith(why, CodeOf(err), HostErrorOf(err));
    }
    if (::fstat(fd, &st) != 0 || !IsInputKind(st.st_mode, kind)) {
        const HostError error = kind_of(st);
        ::close(fd);
        return FailWith(why, kHostOther, error);
    }
    // Reads of the file are plain blocking reads again.  Of the status flags
    // that can be changed the open set only O_NONBLOCK, so clearing them all
    // needs no query first.
    if (::fcntl(fd, F_SETFL, 0) != 0) {
        const int err = errno;
        ::close(fd);
        return FailWith(why, kHostFailed, HostErrorOf(err));
    }
    return fd;
}

namespace {

// Reads until n bytes or the end of the file, from the file position or,
// with an offset of 0 or more, from that offset.
int64_t ReadFully(int fd, int64_t offset, void* buffer, size_t n) {
    auto* at = static_cast<unsigned char*>(buffer);
    size_t done = 0;
    while (done < n) {
        const ssize_t got =
            offset < 0 ? ::read(fd, at + done, n - done)
                       : ::pread(fd, at + done, n - done, static_cast<off_t>(offset + done));
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return kHostFailed;
        }
        if (got == 0) {
            break;
        }
        done += static_cast<size_t>(got);
    }
    return static_cast<int64_t>(done);
}

}  // namespace

int64_t HostRead(int fd, void* buffer, size_t n) {
    return ReadFully(fd, -1, buffer, n);
}

int64_t HostReadAt(int fd, int64_t offset, void* buffer, size_t n) {
    return offset < 0 ? kHostFailed : ReadFully(fd, offset, buffer, n);
}

bool HostWriteAll(int fd, const void* data, size_t n) {
    const auto* at = static_cast<const unsigned char*>(data);
    while (n > 0) {
        const ssize_t put = ::write(fd, at, n);
        if (put < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (put == 0) {
            return false;
        }
        at += put;
        n -= static_cast<size_t>(put);
    }
    return true;
}

bool HostTruncate(int fd, int64_t length) {
    if (length < 0) {
        return false;
    }
    int rc;
    do {
        rc = ::ftruncate(fd, static_cast<off_t>(length));
    } while (rc != 0 && errno == EINTR);
    return rc == 0;
}

bool HostSync(int fd) {
    int rc;
    do {
        rc = ::fsync(fd);
    } while (rc != 0 && errno == EINTR);
    // A file system that cannot sync (EINVAL) has nothing to push.
    return rc == 0 || errno == EINVAL;
}

void HostStartWriteBack(int fd, int64_t offset, int64_t length) {
    if (offset < 0 || length <= 0) {
        return;
    }
    ::sync_file_range(fd, static_cast<off_t>(offset), static_cast<off_t>(length),
                      SYNC_FILE_RANGE_WRITE);
}

bool HostClose(int fd) {
    // A close interrupted by a signal has released the descriptor on Linux:
    // it is not retried.
    return ::close(fd) == 0 || errno == EINTR;
}

namespace {

void FillStatus(const struct stat& st, HostFileStatus* status) {
    status->is_directory = S_ISDIR(st.st_mode);
    status->size = static_cast<int64_t>(st.st_size);
    status->modified = static_cast<int64_t>(st.st_mtime);
    status->identity = IdentityOf(st);
    status->modified_ticks =
        static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    status->changed_ticks =
        static_cast<int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    status->permissions = static_cast<unsigned>(st.st_mode) & 0777;
}

}  // namespace

bool HostFStat(int fd, HostFileStatus* status) {
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        return false;
    }
    FillStatus(st, status);
    return true;
}

bool HostStat(std::u16string_view path, HostFileStatus* status) {
    struct stat st;
    if (::stat(HostName(path).c_str(), &st) != 0) {
        return false;
    }
    FillStatus(st, status);
    return true;
}

bool HostExists(std::u16string_view path) {
    struct stat st;
    return ::stat(HostName(path).c_str(), &st) == 0;
}

bool HostNamesIgnoreCase() {
    return false;
}

bool HostIsSymbolicLink(std::u16string_view path) {
    struct stat st;
    return ::lstat(HostName(path).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

int HostUnlink(std::u16string_view path) {
    return ::unlink(HostName(path).c_str()) == 0 ? 0 : CodeOf(errno);
}

int HostRemoveDirectory(std::u16string_view path) {
    return ::rmdir(HostName(path).c_str()) == 0 ? 0 : CodeOf(errno);
}

int HostMakeDirectory(std::u16string_view path) {
    return ::mkdir(HostName(path).c_str(), 0777) == 0 ? 0 : CodeOf(errno);
}

int MoveNoReplaceAt(int source_folder, const char* source, int target_folder, const char* target) {
    if (::renameat2(source_folder, source, target_folder, target, RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return errno == EXDEV ? kHostMoveUnsupported : CodeOf(errno);
    }
    // No atomic no-replace rename on this file system: a hard link cannot
    // replace either (and links a symbolic link itself).
    if (::linkat(source_folder, source, target_folder, target, 0) != 0) {
        return (errno == EEXIST || errno == ENOENT || errno == EACCES) ? CodeOf(errno)
                                                                       : kHostMoveUnsupported;
    }
    if (::unlinkat(source_folder, source, 0) != 0) {
        const int err = errno;
        ::unlinkat(target_folder, target, 0);
        return CodeOf(err);
    }
    return 0;
}

int HostMoveNoReplace(std::u16string_view source, std::u16string_view target) {
    const std::string from = HostName(source);
    const std::string to = HostName(target);
    return MoveNoReplaceAt(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str());
}

size_t HostBaseNameStart(std::string_view utf8_path) {
    const size_t slash = utf8_path.rfind('/');
    return slash == std::string_view::npos ? 0 : slash + 1;
}

bool HostListDirectory(std::u16string_view path, std::vector<std::u16string>* names) {
    names->clear();
    const HostHeldFolder folder(HostOpenFolder(path, HostFolderPlace::kAnywhere));
    return folder.get() >= 0 && HostListFolder(folder.get(), names);
}

}  // namespace platform
