// Moving files inside the controller file system and the start-up walk that
// restores the backups left by interrupted rewrites.
#include <string>
#include <string_view>
#include <vector>

#include "foundation/base/run_notes.h"
#include "foundation/files/ffs_ops.h"
#include "foundation/framework/frm_lock.h"
#include "platform/host_file.h"
#include "platform/host_folder.h"

namespace {

constexpr std::string_view kBackupEnding = ".ORG";
constexpr size_t kCopyChunk = 64 * 1024;

CFrmLock* g_lock = nullptr;

std::u16string_view View(const CBasicStr<char16_t>& text) {
    return std::u16string_view(text.GetString(), static_cast<size_t>(text.GetLength()));
}

// The move by copy, for a host that cannot rename here: the source is
// copied into a newly created target, which is removed again when any step
// fails, and the source is deleted last.
int32_t MoveByCopy(std::u16string_view source, std::u16string_view target) {
    const int in = platform::HostOpenInput(source);
    if (in < 0) {
        return in;
    }
    platform::HostFileStatus status;
    if (!platform::HostFStat(in, &status)) {
        (void)platform::HostClose(in);  // the source, only read
        return kFfsErrOther;
    }
    const int out =
        platform::HostOpen(target, platform::kHostOpenWrite | platform::kHostOpenCreate |
                                       platform::kHostOpenExclusive);
    if (out < 0) {
        (void)platform::HostClose(in);  // the source, only read
        return out;
    }
    std::vector<unsigned char> chunk(kCopyChunk);
    bool good = true;
    for (;;) {
        const int64_t got = platform::HostRead(in, chunk.data(), chunk.size());
        if (got < 0) {
            good = false;
            break;
        }
        if (got == 0) {
            break;
        }
        if (!platform::HostWriteAll(out, chunk.data(), static_cast<size_t>(got))) {
            good = false;
            break;
        }
    }
    (void)platform::HostClose(in);  // the source, only read
    good = platform::HostSync(out) && good;
    good = platform::HostClose(out) && good;
    if (!good) {
        (void)platform::HostUnlink(target);  // the copy failed either way
        return kFfsErrFailed;
    }
    return platform::HostUnlink(source) == 0 ? 0 : kFfsErrFailed;
}

// A backup's own name is longer than the ending alone.
bool IsBackupName(const std::string& name) {
    return name.size() > kBackupEnding.size() &&
           std::string_view(name).substr(name.size() - kBackupEnding.size()) == kBackupEnding;
}

// What the walk says of a restore, the file and its backup named as a run
// names them.
struct BackupNames {
    std::string file;
    std::string backup;
};

std::string SizeText(int64_t size) {
    return std::to_string(size) + (size == 1 ? " byte" : " bytes");
}

// The line of a backup that could not take its file's place, by the result
// of its rename and what has the file's name now.
std::string NotRestoredLine(const BackupNames& names, int result, bool file_there) {
    switch (result) {
        case platform::kHostEntryChanged:
            return names.file + ": its backup " + names.backup +
                   " was swapped for another entry before it could take the file's place; " +
                   (file_there ? "the file stays as it was" : "the file is missing");
        case platform::kHostEntryStrayed:
            return names.file + ": its backup " + names.backup +
                   " was swapped for another entry, which took the file's place and could not "
                   "be put back";
        default:
            return file_there
                       ? names.file + ": its backup " + names.backup + " could not replace it"
                       : names.file + ": missing, and its backup " + names.backup +
                             " could not take its place";
    }
}

// The backup of that name in the held folder, whose controller path is
// given: only a regular file that is not a link is one.  Anything else of a
// backup's name stays, and so does its file.  With a reason (the walk may
// not act here), the backup is left as it is and said with the reason.
void RecoverBackup(int folder, const std::string& backup_path, const std::string& backup_name,
                   const std::string& reason) {
    const std::u16string backup = platform::Utf8ToUtf16(backup_name);
    const std::u16string original = platform::Utf8ToUtf16(
        std::string_view(backup_name).substr(0, backup_name.size() - kBackupEnding.size()));
    platform::HostEntryStatus checked;
    if (platform::HostStatEntryIn(folder, backup, &checked) != 0 ||
        checked.kind != platform::HostEntryKind::kFile) {
        return;
    }
    const BackupNames names{
        FfsHostName(backup_path.substr(0, backup_path.size() - kBackupEnding.size()).c_str()),
        FfsHostName(backup_path.c_str())};
    if (!reason.empty()) {
        run_notes::NoteLeftOut(names.backup + ": left as it is; " + reason);
        return;
    }
    platform::HostEntryStatus file;
    const bool present = platform::HostStatEntryIn(folder, original, &file) == 0;
    if (checked.size == 0 && present) {
        (void)platform::HostUnlinkIn(folder, backup);  // an empty backup adds nothing
        return;
    }
    // The backup's rename replaces the file in one step: nothing removes the
    // file first.  A folder of the file's name stays, and so does the backup.
    const int result = present && file.kind == platform::HostEntryKind::kFolder
                           ? platform::kHostOther
                           : platform::HostReplaceWithFileIn(folder, backup, original, checked);
    if (result == 0) {
        // What the file now holds is the backup's: an older content, which
        // stays the file's in every later run too.
        run_notes::NoteLeftOut(
            names.file + (present ? ": replaced by its backup " : ": restored from its backup ") +
            names.backup + " (" + SizeText(checked.size) + "), left by an interrupted rewrite");
        return;
    }
    run_notes::NoteLeftOut(
        NotRestoredLine(names, result, platform::HostStatEntryIn(folder, original, &file) == 0));
}

// Restores the backups in the held folder, whose controller path is given,
// and walks the folders in it, each held in turn: every step is taken from
// the folder held, never from a path looked up again.  A link is not
// followed (a link to a folder above would make the walk endless, one to a
// folder elsewhere would lead it outside).  False when the folder could not
// be listed.
bool Walk(int folder, std::string* path, const std::string& reason) {
    std::vector<std::u16string> names;
    if (!platform::HostListFolder(folder, &names)) {
        return false;
    }
    const size_t own_length = path->size();
    for (const std::u16string& name : names) {
        if (path->empty() || path->back() != '/') {
            path->push_back('/');
        }
        const std::string own_name = platform::Utf16ToUtf8(name);
        path->append(own_name);
        platform::HostEntryStatus status;
        if (platform::HostStatEntryIn(folder, name, &status) == 0) {
            if (status.kind == platform::HostEntryKind::kFolder) {
                // Opened without following a link: had the folder become
                // one since, it is not walked.
                const platform::HostHeldFolder inner(platform::HostOpenFolderIn(folder, name));
                if (inner.get() >= 0) {
                    (void)Walk(inner.get(), path, reason);
                }
            } else if (IsBackupName(own_name)) {
                RecoverBackup(folder, *path, own_name, reason);
            }
        }
        path->resize(own_length);
    }
    return true;
}

// The base folder's name, as a run names it.
std::string RootName() {
    const CBasicStr<char16_t>& root = FfsGetRoot();
    return platform::Utf16ToUtf8(View(root));
}

// Why the walk may not act in the held base folder (empty: it may): it
// restores only within the working directory, and only on a host that acts
// on what it opened.
std::string ReasonToLeave(int base) {
    if (!platform::HostActsThroughHandles()) {
        return "this host renames and removes files by their names, not through what was opened";
    }
    if (!platform::HostFolderInWorkingDir(base)) {
        return RootName() + " leads outside the working directory";
    }
    return std::string();
}

// The walk from the base folder (which may itself be a link) down the
// controller path's folders, none of them a link; false when the folder
// could not be listed.
bool WalkFrom(const char* directory) {
    const CBasicStr<char16_t> root = FfsMapPath("/");
    platform::HostHeldFolder folder(
        platform::HostOpenFolder(View(root), platform::HostFolderPlace::kAnywhere));
    if (folder.get() < 0) {
        return false;
    }
    // Where the base lies is asked of the folder held, not of its name.
    const std::string reason = ReasonToLeave(folder.get());
    std::string path;
    std::string_view rest(directory);
    while (!rest.empty()) {
        const size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        if (part.empty()) {
            continue;
        }
        folder.Reset(platform::HostOpenFolderIn(folder.get(), platform::Utf8ToUtf16(part)));
        if (folder.get() < 0) {
            return false;
        }
        path.push_back('/');
        path.append(part);
    }
    if (path.empty()) {
        path.push_back('/');
    }
    return Walk(folder.get(), &path, reason);
}

bool g_root_listed = false;

}  // namespace

int32_t FfsMove(const char* source, const char* target) {
    const CBasicStr<char16_t> from = FfsMapPath(source);
    const CBasicStr<char16_t> to = FfsMapPath(target);
    if (platform::HostExists(View(to))) {
        return kFfsErrExists;
    }
    platform::HostFileStatus status;
    if (!platform::HostStat(View(from), &status)) {
        return kFfsErrOther;
    }
    if (status.is_directory) {
        return kFfsErrFailed;  // only files are moved, as a copy would
    }
    const int rc = platform::HostMoveNoReplace(View(from), View(to));
    if (rc != platform::kHostMoveUnsupported) {
        return rc;
    }
    return MoveByCopy(View(from), View(to));
}

void FfsRecoverTree(const char* directory) {
    (void)WalkFrom(directory == nullptr ? "/" : directory);
}

void FfsInit() {
    g_root_listed = WalkFrom("/");
    if (g_lock == nullptr) {
        g_lock = new CFrmLock();
    }
}

void FfsNoteMissingRoot() {
    if (g_root_listed) {
        return;
    }
    const std::string name = RootName();
    run_notes::NoteLeftOut(name +
                           (platform::HostExists(View(FfsGetRoot()))
                                ? ": not a folder that can be read"
                                : ": missing") +
                           ", so no controller file was read (no point model, accounts or "
                           "configuration)");
}

CFrmLock* FfsGetLock() {
    return g_lock;
}
