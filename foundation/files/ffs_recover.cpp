// Moving files inside the controller file system and the start-up walk that
// restores the backups left by interrupted rewrites.
#include <string>
#include <string_view>
#include <vector>

#include "foundation/base/run_notes.h"
#include "foundation/files/ffs_ops.h"
#include "foundation/framework/frm_lock.h"
#include "platform/host_file.h"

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

void RecoverBackup(const std::string& backup) {
    const std::string original = backup.substr(0, backup.size() - kBackupEnding.size());
    const int32_t backup_size = FfsGetFileSize(backup.c_str(), false);
    if (backup_size < 0) {
        return;  // a backup that cannot be read (not a file) never replaces its file
    }
    const bool present = FfsGetFileSize(original.c_str(), false) >= 0;
    if (backup_size == 0 && present) {
        FfsUnlink(backup.c_str());
        return;
    }
    FfsUnlink(original.c_str());
    // What the file now holds is the backup's: an older content, which stays
    // the file's in every later run too.
    const std::string file = FfsHostName(original.c_str());
    const std::string backup_name = FfsHostName(backup.c_str());
    if (FfsMove(backup.c_str(), original.c_str()) == 0) {
        run_notes::NoteLeftOut(
            file + (present ? ": replaced by its backup " : ": restored from its backup ") +
            backup_name + " (" + std::to_string(backup_size) +
            (backup_size == 1 ? " byte" : " bytes") + "), left by an interrupted rewrite");
    } else if (platform::HostExists(View(FfsMapPath(original.c_str())))) {
        run_notes::NoteLeftOut(file + ": its backup " + backup_name + " could not replace it");
    } else {
        run_notes::NoteLeftOut(file + ": removed, and its backup " + backup_name +
                               " could not take its place");
    }
}

// False when the folder could not be listed.
bool Walk(std::string* path) {
    std::vector<std::u16string> names;
    if (!platform::HostListDirectory(View(FfsMapPath(path->c_str())), &names)) {
        return false;
    }
    const size_t own_length = path->size();
    for (const std::u16string& name : names) {
        if (path->empty() || path->back() != '/') {
            path->push_back('/');
        }
        const std::string own_name = platform::Utf16ToUtf8(name);
        path->append(own_name);
        if (FfsIsDirectory(path->c_str()) != 0) {
            // A link is not followed: a link to a folder above would make the
            // walk endless.
            if (!platform::HostIsSymbolicLink(View(FfsMapPath(path->c_str())))) {
                Walk(path);
            }
        } else if (IsBackupName(own_name)) {
            RecoverBackup(*path);
        }
        path->resize(own_length);
    }
    return true;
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
    std::string path(directory == nullptr ? "/" : directory);
    (void)Walk(&path);
}

void FfsInit() {
    std::string root("/");
    g_root_listed = Walk(&root);
    if (g_lock == nullptr) {
        g_lock = new CFrmLock();
    }
}

void FfsNoteMissingRoot() {
    if (g_root_listed) {
        return;
    }
    const CBasicStr<char16_t>& root = FfsGetRoot();
    const std::string name = platform::Utf16ToUtf8(View(root));
    run_notes::NoteLeftOut(
        name +
        (platform::HostExists(View(root)) ? ": not a folder that can be read" : ": missing") +
        ", so no controller file was read (no point model, accounts or "
        "configuration)");
}

CFrmLock* FfsGetLock() {
    return g_lock;
}
