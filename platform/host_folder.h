// Folders held open.  An atomic file opens its target's folder once and then
// makes, names, renames and removes its files in that folder, by a name of
// one component: a folder that is renamed, or swapped for a link, while the
// file is written cannot send the file anywhere else.
//
// A folder is held by a descriptor of its own (closed by HostCloseFolder),
// not one of HostOpen's.  Failures are the file layer's result codes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host_file.h"

namespace platform {

// The folder lies outside the working directory.
inline constexpr int kHostOutsideWorkingDir = -101;
// The entry is not a regular file of the current user.
inline constexpr int kHostNotOwnFile = -102;
// The entry of the name is no longer the one that was looked at: nothing of
// it has the new name.
inline constexpr int kHostEntryChanged = -103;
// The same, but the entry that took its place was renamed and could not be
// put back: it has the new name now.
inline constexpr int kHostEntryStrayed = -104;
// The host renames and removes an open entry by the name it was opened by,
// not through its handle (see HostActsThroughHandles): nothing was done.
inline constexpr int kHostActsByName = -105;

enum class HostFolderPlace {
    kAnywhere,      // the folder the path names, links on the way followed
    kInWorkingDir,  // the same, refused when it does not lie in the working directory
};

// Opens the folder the path names (empty: the working directory): a folder
// descriptor (>= 0), kHostOutsideWorkingDir, or another result code.
[[nodiscard]] int HostOpenFolder(std::u16string_view path, HostFolderPlace place);
void HostCloseFolder(int folder);
// True when the held folder lies in the working directory now.
bool HostFolderInWorkingDir(int folder);
// True when the two held folders are the same folder.
bool HostSameFolder(int folder, int other);

// HostOpen's flags, and one more: the file is the program's own temporary
// file (hidden where the host hides files, and removed by the system when
// the process ends without HostKeepTemporary, where the host can).
inline constexpr uint32_t kHostOpenTemporary = 0x40;

// HostOpen of a name in the held folder.
[[nodiscard]] int HostOpenIn(int folder, std::u16string_view name, uint32_t flags,
                             unsigned permissions);
// Makes a temporary file opened with kHostOpenTemporary a plain file (seen
// in listings) that stays once closed; false when the host cannot.
[[nodiscard]] bool HostKeepTemporary(int fd);

// A file with no name yet in the held folder, opened for writing with the
// permission bits given (the process mask applies): the descriptor, or a
// result code when the host or the folder's file system cannot make one
// (the caller then makes a named file).  Until HostNameUnnamedIn gives it a
// name nobody sees it, and it is gone with its descriptor, even when the
// process is killed.
[[nodiscard]] int HostOpenUnnamedIn(int folder, unsigned permissions);
// Gives a file made by HostOpenUnnamedIn (still open) the name in the held
// folder: 0, kHostExists when the name is taken, or another result code.
[[nodiscard]] int HostNameUnnamedIn(int fd, int folder, std::u16string_view name);

// Renames source over target in the held folder, replacing a file that has
// the target's name in one step (no moment without a target file).  A host
// that refuses it while another process holds the target open is asked
// again for about a second.  0 or a result code.
[[nodiscard]] int HostReplaceIn(int folder, std::u16string_view source, std::u16string_view target);
// The permission bits (0777) of the regular file of that name in the held
// folder (a link is not followed), so that a file replacing it can take
// them over; a result code when there is none, or on a host without
// permission bits (a file there takes its folder's inherited rights).
[[nodiscard]] int HostFilePermissionsIn(int folder, std::u16string_view name);
// Sets an open file's permission bits (0777; the process mask does not
// apply).  True on a host without them.
[[nodiscard]] bool HostSetPermissions(int fd, unsigned permissions);
// Deletes a file (not a folder) in the held folder; a link is deleted
// itself, never what it leads to.  0 or a result code.
[[nodiscard]] int HostUnlinkIn(int folder, std::u16string_view name);
// Deletes the entry of that name in the held folder only when it is a
// regular file of the current user (where files have owners): a link (never
// followed, nor what it leads to), a folder, a pipe, a device or a file of
// another user stays, and the call gives kHostNotOwnFile.  The entry checked
// is the one removed, never a name looked up again after the check: POSIX
// looks at the entry itself and removes it, which never follows a link;
// Windows opens the entry itself, checks that handle, and deletes through
// it.  0 or a result code.
[[nodiscard]] int HostRemoveOwnFileIn(int folder, std::u16string_view name);
// The names in the held folder ("." and ".." left out); false when it
// cannot be listed.
[[nodiscard]] bool HostListFolder(int folder, std::vector<std::u16string>* names);

// A walk down a tree that stays in it.  Each step names one entry of a held
// folder and acts on that entry itself: a link is never followed, so a
// folder on the way that is swapped for a link while the walk runs cannot
// send it anywhere else.  POSIX works relative to the folder's descriptor
// (openat, fstatat, unlinkat, renameat); Windows opens the entry relative to
// the folder's handle without following a reparse point and acts through
// that handle, and refuses an entry whose handle lies elsewhere (a host that
// follows a link all the same).

// What an entry is, looked at itself.
enum class HostEntryKind {
    kFile,    // a regular file
    kFolder,  // a folder, not a link to one
    kLink,    // a symbolic link or another reparse point, whatever it leads to
    kOther,   // a pipe, a device, a socket
};
struct HostEntryStatus {
    HostEntryKind kind = HostEntryKind::kOther;
    int64_t size = 0;           // a regular file's bytes
    HostFileIdentity identity;  // which entry it is
};
// The status of the entry of that name in the held folder; 0 or a result
// code (kHostOther for a missing entry).
[[nodiscard]] int HostStatEntryIn(int folder, std::u16string_view name, HostEntryStatus* status);
// Holds the folder that is the entry of that name in the held folder: a
// folder descriptor, or a result code when the entry is no folder itself (a
// link to one among them).
[[nodiscard]] int HostOpenFolderIn(int folder, std::u16string_view name);
// Renames the entry source to target in the held folder only when no entry
// has the target's name: 0, kHostExists, or another result code.  A link is
// renamed itself, never what it leads to.
[[nodiscard]] int HostMoveNoReplaceIn(int folder, std::u16string_view source,
                                      std::u16string_view target);

// Renames the regular file source over the target's name in the held folder
// in one step: an entry of the target's name (a file, a link itself) is
// replaced, never removed first, and there is no moment without one; a
// folder there stays and the call fails.  What is moved is the entry that
// was looked at (checked, from HostStatEntryIn: a regular file that is no
// link, with its identity), never another one of its name:
// POSIX compares the entry before the rename and the one that has the
// target's name after it, and puts one that is not the checked entry back
// under the source's name (kHostEntryChanged, or kHostEntryStrayed when it
// cannot go back); Windows opens the source itself, compares that handle,
// and renames through it into the held folder.  0 or a result code.
[[nodiscard]] int HostReplaceWithFileIn(int folder, std::u16string_view source,
                                        std::u16string_view target, const HostEntryStatus& checked);
// False on a host that carries out a rename or a removal through a handle
// by the name the entry was opened by: wine remembers the path of every
// open file and its server renames or deletes that path, so a folder on it
// that is swapped for a link after the open sends the step elsewhere.
// There, HostReplaceWithFileIn does nothing (kHostActsByName) and the
// backup walk leaves every backup as it is.
bool HostActsThroughHandles();

// A held folder, closed when it goes out of scope.
class HostHeldFolder {
public:
    HostHeldFolder() = default;
    explicit HostHeldFolder(int folder) : folder_(folder) {}
    ~HostHeldFolder() { Reset(); }
    HostHeldFolder(const HostHeldFolder&) = delete;
    HostHeldFolder& operator=(const HostHeldFolder&) = delete;
    int get() const { return folder_; }
    // Gives the folder up without closing it.
    [[nodiscard]] int Release() {
        const int folder = folder_;
        folder_ = -1;
        return folder;
    }
    void Reset(int folder = -1) {
        if (folder_ >= 0) {
            HostCloseFolder(folder_);
        }
        folder_ = folder;
    }

private:
    int folder_ = -1;
};

}  // namespace platform
