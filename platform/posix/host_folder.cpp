#include "platform/host_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/host_file.h"
#include "platform/posix/host_codes.h"

namespace platform {

namespace {

// Folders above a held one that the check of its place walks at most.
constexpr int kMaxDepth = 4096;

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A name of one component in the held folder, or empty for one that is not.
std::string OwnName(std::u16string_view name) {
    std::string own = Utf16ToUtf8(name);
    if (own.empty() || own == "." || own == ".." || own.find('/') != std::string::npos ||
        own.find('\0') != std::string::npos) {
        own.clear();
    }
    return own;
}

}  // namespace

int HostOpenFolder(std::u16string_view path, HostFolderPlace place) {
    const std::string name = path.empty() ? std::string(".") : Utf16ToUtf8(path);
    int folder;
    do {
        folder = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (folder < 0 && errno == EINTR);
    if (folder < 0) {
        return CodeOf(errno);
    }
    if (place == HostFolderPlace::kInWorkingDir && !HostFolderInWorkingDir(folder)) {
        ::close(folder);
        return kHostOutsideWorkingDir;
    }
    return folder;
}

void HostCloseFolder(int folder) {
    ::close(folder);  // only read: nothing to report
}

// Where the open folder really is: its parents are walked up, by their own
// "..", until the working directory or the root is met.  A folder that was
// removed has no parent any more and lies nowhere.
bool HostFolderInWorkingDir(int folder) {
    struct stat work_dir;
    if (::stat(".", &work_dir) != 0) {
        return false;
    }
    int at = folder;
    bool within = false;
    for (int depth = 0; depth < kMaxDepth; ++depth) {
        struct stat here;
        if (::fstat(at, &here) != 0) {
            break;
        }
        if (SameFile(here, work_dir)) {
            within = true;
            break;
        }
        const int parent = ::openat(at, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        struct stat above;
        const bool climbed = parent >= 0 && ::fstat(parent, &above) == 0 && !SameFile(above, here);
        if (at != folder) {
            ::close(at);
        }
        at = parent;
        if (!climbed) {
            break;  // the root, or no way up
        }
    }
    if (at >= 0 && at != folder) {
        ::close(at);
    }
    return within;
}

bool HostSameFolder(int folder, int other) {
    struct stat a;
    struct stat b;
    return ::fstat(folder, &a) == 0 && ::fstat(other, &b) == 0 && SameFile(a, b);
}

int HostOpenIn(int folder, std::u16string_view name, uint32_t flags, unsigned permissions) {
    const int oflags = OpenFlagsOf(flags);
    const std::string own = OwnName(name);
    if (oflags < 0 || own.empty()) {
        return kHostInvalid;
    }
    int fd;
    do {
        fd = ::openat(folder, own.c_str(), oflags, permissions & 0777);
    } while (fd < 0 && errno == EINTR);
    return fd >= 0 ? fd : CodeOf(errno);
}

bool HostKeepTemporary(int /*fd*/) {
    // A named file stays here anyway; the start-up removes those that a
    // killed run left.
    return true;
}

namespace {

// The name under which the process's own descriptor can be linked.
std::string DescriptorPath(int fd) {
    char path[40];
    std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
    return path;
}

}  // namespace

int HostOpenUnnamedIn(int folder, unsigned permissions) {
#if defined(O_TMPFILE)
    // It can be named only through the process's descriptor links; without
    // them the caller makes a named file instead.
    static const bool links_usable = [] {
        struct stat links;
        return ::lstat("/proc/self/fd", &links) == 0;
    }();
    if (!links_usable) {
        return kHostOther;
    }
    int fd;
    do {
        fd = ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, permissions & 0777);
    } while (fd < 0 && errno == EINTR);
    return fd >= 0 ? fd : CodeOf(errno);
#else
    (void)folder;
    (void)permissions;
    return kHostOther;
#endif
}

int HostNameUnnamedIn(int fd, int folder, std::u16string_view name) {
    const std::string own = OwnName(name);
    if (own.empty()) {
        return kHostInvalid;
    }
    if (::linkat(AT_FDCWD, DescriptorPath(fd).c_str(), folder, own.c_str(), AT_SYMLINK_FOLLOW) ==
        0) {
        return 0;
    }
    return CodeOf(errno);
}

int HostReplaceIn(int folder, std::u16string_view source, std::u16string_view target) {
    const std::string from = OwnName(source);
    const std::string to = OwnName(target);
    if (from.empty() || to.empty()) {
        return kHostInvalid;
    }
    return ::renameat(folder, from.c_str(), folder, to.c_str()) == 0 ? 0 : CodeOf(errno);
}

namespace {

// The status of the entry itself of that name in the held folder (a link
// not followed), its own name in *own: 0 or a result code.
int EntryStatus(int folder, std::u16string_view name, std::string* own, struct stat* entry) {
    *own = OwnName(name);
    if (own->empty()) {
        return kHostInvalid;
    }
    return ::fstatat(folder, own->c_str(), entry, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : CodeOf(errno);
}

}  // namespace

int HostFilePermissionsIn(int folder, std::u16string_view name) {
    std::string own;
    struct stat entry;
    if (const int found = EntryStatus(folder, name, &own, &entry); found != 0) {
        return found;
    }
    return S_ISREG(entry.st_mode) ? static_cast<int>(entry.st_mode & 0777) : kHostOther;
}

bool HostSetPermissions(int fd, unsigned permissions) {
    int rc;
    do {
        rc = ::fchmod(fd, static_cast<mode_t>(permissions & 0777));
    } while (rc != 0 && errno == EINTR);
    return rc == 0;
}

int HostUnlinkIn(int folder, std::u16string_view name) {
    const std::string own = OwnName(name);
    if (own.empty()) {
        return kHostInvalid;
    }
    return ::unlinkat(folder, own.c_str(), 0) == 0 ? 0 : CodeOf(errno);
}

int HostRemoveOwnFileIn(int folder, std::u16string_view name) {
    std::string own;
    struct stat entry;
    if (const int found = EntryStatus(folder, name, &own, &entry); found != 0) {
        return found;
    }
    if (!S_ISREG(entry.st_mode) || entry.st_uid != ::geteuid()) {
        return kHostNotOwnFile;
    }
    // unlinkat removes the entry itself: had a link taken the file's place
    // since, the link would go, never what it leads to.
    return ::unlinkat(folder, own.c_str(), 0) == 0 ? 0 : CodeOf(errno);
}

int HostStatEntryIn(int folder, std::u16string_view name, HostEntryStatus* status) {
    std::string own;
    struct stat entry;
    if (const int found = EntryStatus(folder, name, &own, &entry); found != 0) {
        return found;
    }
    status->size = 0;
    status->identity = IdentityOf(entry);
    if (S_ISREG(entry.st_mode)) {
        status->kind = HostEntryKind::kFile;
        status->size = static_cast<int64_t>(entry.st_size);
    } else if (S_ISDIR(entry.st_mode)) {
        status->kind = HostEntryKind::kFolder;
    } else if (S_ISLNK(entry.st_mode)) {
        status->kind = HostEntryKind::kLink;
    } else {
        status->kind = HostEntryKind::kOther;
    }
    return 0;
}

int HostOpenFolderIn(int folder, std::u16string_view name) {
    const std::string own = OwnName(name);
    if (own.empty()) {
        return kHostInvalid;
    }
    // O_NOFOLLOW refuses a link in the entry's place, also one to a folder.
    int opened;
    do {
        opened = ::openat(folder, own.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    } while (opened < 0 && errno == EINTR);
    return opened >= 0 ? opened : CodeOf(errno);
}

int HostMoveNoReplaceIn(int folder, std::u16string_view source, std::u16string_view target) {
    const std::string from = OwnName(source);
    const std::string to = OwnName(target);
    if (from.empty() || to.empty()) {
        return kHostInvalid;
    }
    return MoveNoReplaceAt(folder, from.c_str(), folder, to.c_str());
}

namespace {

// True when the entry looked at is the checked regular file itself.
bool IsChecked(const struct stat& entry, const HostEntryStatus& checked) {
    return S_ISREG(entry.st_mode) && IdentityOf(entry) == checked.identity;
}

}  // namespace

int HostReplaceWithFileIn(int folder, std::u16string_view source, std::u16string_view target,
                          const HostEntryStatus& checked) {
    const std::string to = OwnName(target);
    if (to.empty() || checked.kind != HostEntryKind::kFile) {
        return kHostInvalid;
    }
    std::string from;
    struct stat entry;
    if (const int found = EntryStatus(folder, source, &from, &entry); found != 0) {
        return found;
    }
    if (!IsChecked(entry, checked)) {
        return kHostEntryChanged;
    }
    // renameat moves the entry of the name, whatever it is by then: the
    // entry that now has the target's name is looked at afterwards.
    if (::renameat(folder, from.c_str(), folder, to.c_str()) != 0) {
        return CodeOf(errno);
    }
    if (::fstatat(folder, to.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) {
        return errno == ENOENT ? kHostEntryChanged : CodeOf(errno);
    }
    if (IsChecked(entry, checked)) {
        return 0;
    }
    // Another entry took the source's name between the look and the rename
    // (a link, say): it goes back under that name, never replacing one.
    return MoveNoReplaceAt(folder, to.c_str(), folder, from.c_str()) == 0 ? kHostEntryChanged
                                                                          : kHostEntryStrayed;
}

bool HostActsThroughHandles() {
    return true;  // every step here names its entry relative to the folder's descriptor
}

bool HostListFolder(int folder, std::vector<std::u16string>* names) {
    names->clear();
    // The listing reads from a descriptor of its own, which it closes.
    const int own = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (own < 0) {
        return false;
    }
    DIR* dir = ::fdopendir(own);
    if (dir == nullptr) {
        ::close(own);
        return false;
    }
    ::rewinddir(dir);  // the copy shares the held descriptor's position
    while (const struct dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) {
            continue;
        }
        names->push_back(Utf8ToUtf16(entry->d_name));
    }
    ::closedir(dir);
    return true;
}

}  // namespace platform
