// Reading the accounts file /FLASH/KroAuth.dat: a start magic, a version,
// then the old layout (versions 2 to 4: lock passwords as texts) or the new
// one (version 5: stored digests), and an end magic.  The file is taken
// whole or not at all.
#include <algorithm>

#include "foundation/files/ffs_ops.h"
#include "foundation/files/utl_ffs_file_ext.h"
#include "foundation/framework/semaphore.h"
#include "stores/accounts/kro_auth_manager.h"
#include "stores/accounts/kro_record_io.h"

namespace {

constexpr char kAuthFilePath[] = "/FLASH/KroAuth.dat";
constexpr char kScreenLockFlagPath[] = "/FLASH/LOCK";
constexpr char kHwsLockFlagPath[] = "/FLASH/HWSLOCK";
constexpr char kStartMagic[] = "KroAuth START";
constexpr char kEndMagic[] = "KroAuth END";
constexpr int32_t kPasswordLength = 15;

bool FlagFileExists(const char* path) {
    FfsStat_t status;
    return FfsStat(path, &status) == 0;
}

// A lock's enabled flag and its password as a text of 15 bytes.
bool ReadTextLock(CKroRecordReader& io, bool& enabled, CUtlHashStr& digest) {
    return io.Flag(enabled) && io.Password(digest, CBasicStr<char>(), kPasswordLength);
}

// A lock's enabled flag and, when it is set, its stored digest; otherwise
// the digest of the empty password.
bool ReadStoredLock(CKroRecordReader& io, bool& enabled, CUtlHashStr& digest) {
    if (!io.Flag(enabled)) {
        return false;
    }
    if (enabled) {
        return io.Digest(digest);
    }
    digest.SetFromText("");
    return true;
}

// A service password: a flag and 32 digest bytes, always read; the digest
// replaces the built-in one only when the flag is set.
bool ReadServiceDigest(CKroRecordReader& io, CUtlHashStr& digest) {
    bool stored = false;
    CUtlHashStr read;
    if (!io.Flag(stored) || !io.Digest(read)) {
        return false;
    }
    if (stored) {
        digest = read;
    }
    return true;
}

}  // namespace

bool CKroAuthManager::Load() {
    CUtlSemaphore guard(this);
    // Back to the defaults first, unless nothing changed since they were set
    // (the manager as made holds them).
    if (!at_defaults_) {
        SetDefaults();
    }
    CUtlFFSFileExt file;
    if (file.Open(kAuthFilePath, kFfsRead) != 0) {
        return false;
    }
    bool taken = false;
    int32_t version = 0;
    if (file.CheckMagic(kStartMagic) && file.ReadInt32(&version)) {
        if (version >= 2 && version <= 4) {
            taken = LoadOldLayout(file, version);
        } else if (version == 5) {
            taken = LoadNewLayout(file);
        }
        if (!taken) {
            SetDefaults();  // nothing of a layout read halfway stays
        }
    }
    ApplyLockFiles();
    at_defaults_ = false;
    (void)file.Close();  // a file only read: its close loses nothing
    return taken;
}

bool CKroAuthManager::LoadOldLayout(CUtlFFSFileExt& file, int32_t version) {
    CKroRecordReader io(file);
    CBasicStr<char> screen_password(kPasswordLength + 1);
    if (!io.Flag(screen_lock_enabled_) || !file.ReadBytes(kPasswordLength, screen_password)) {
        return false;
    }
    screen_lock_digest_.SetFromText(screen_password);
    if (version == 4) {
        if (!ReadTextLock(io, hws_lock_enabled_, hws_lock_digest_)) {
            return false;
        }
    } else {
        hws_lock_digest_.SetFromText(screen_password);
    }
    screen_password.Empty();
    return ReadTextLock(io, third_lock_enabled_, third_lock_digest_) &&
           LoadUsersAndGroups(file, false, version >= 3);
}

bool CKroAuthManager::LoadNewLayout(CUtlFFSFileExt& file) {
    CKroRecordReader io(file);
    return ReadServiceDigest(io, service1_digest_) && ReadServiceDigest(io, service2_digest_) &&
           ReadStoredLock(io, screen_lock_enabled_, screen_lock_digest_) &&
           ReadStoredLock(io, hws_lock_enabled_, hws_lock_digest_) &&
           ReadStoredLock(io, third_lock_enabled_, third_lock_digest_) &&
           LoadUsersAndGroups(file, true, true);
}

// From user 1's record to the end magic; the web users in the old form
// (password texts) or the new one (stored digests), the group entries when
// the version has them.
bool CKroAuthManager::LoadUsersAndGroups(CUtlFFSFileExt& file, bool stored_digests, bool groups) {
    CKroRecordReader io(file);
    int32_t web_count = 0;
    if (!user_default_.Load(file) || !user_remote_.Load(file) ||
        !io.Int(count_, kMinCount, INT32_MAX) || !io.Int(web_count, 0, kWebUsers)) {
        return false;
    }
    for (int32_t i = 0; i < web_count; ++i) {
        CKroUserWeb* user = MadeWebUser(i);
        if (!(stored_digests ? user->LoadV5(file) : user->Load(file))) {
            return false;
        }
    }
    if (groups) {
        int32_t group_count = 0;
        if (!user_g_builtin_.Load(file) || !io.Int(group_count, 0, INT32_MAX)) {
            return false;
        }
        for (int32_t i = 0; i < std::min(group_count, kUserGEntries); ++i) {
            if (!UserG(i)->Load(file)) {
                return false;
            }
        }
    }
    return file.CheckMagic(kEndMagic);
}

void CKroAuthManager::ApplyLockFiles() {
    if (screen_lock_enabled_ && FlagFileExists(kScreenLockFlagPath)) {
        screen_locked_ = true;
    }
    if (hws_lock_enabled_ && FlagFileExists(kHwsLockFlagPath)) {
        hws_locked_ = true;
    }
}
