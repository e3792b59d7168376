// The account manager: the built-in users 0 and 1 (user 1 holds the system
// default preferences), the built-in group entry and four further group
// entries, the 64 web user slots (a web user object is made only when the
// accounts file fills its slot), and the digests of the lock and service
// passwords, filled once at start from /FLASH/KroAuth.dat.  Every operation
// runs under the manager's own lock.
#pragma once

#include <cstdint>

#include "foundation/containers/long_array.h"
#include "foundation/containers/obj_array.h"
#include "foundation/containers/ptr_array.h"
#include "foundation/framework/abst_object.h"
#include "foundation/messages/user_prefs.h"
#include "foundation/strings/basic_str.h"
#include "stores/accounts/kro_user.h"
#include "stores/accounts/utl_hash_str.h"

class CUtlFFSFileExt;

// Results of the user queries.
inline constexpr int32_t kAuthUserFound = 1;
inline constexpr int32_t kAuthUserUnknown = -24;

// What GetUserInfo tells of a user.
struct AuthUserInfo_t {
    CBasicStr<char16_t> name;
    CBasicStr<char16_t> text;  // the user's 8-bit text widened from Latin-1
    int32_t kind = 0;
    int32_t further = -1;    // a web user's further int; -1 for every other user
    CLongArray identifiers;  // a web user's identifiers other than -1
    int32_t reserved = 0;
};

// What GetUserPermission finds under a key pair.
struct AuthUserPermission_t {
    CUtlObjArray<int16_t> values;
    bool found = false;
};

// The lock flags as the accounts file and the lock flag files left them.
struct AuthLockState_t {
    bool screen_enabled = false;
    bool screen_locked = false;
    bool hws_enabled = false;
    bool hws_locked = false;
    bool third_enabled = false;
};

// The five password digests.
enum class AuthDigest { kScreenLock, kHwsLock, kThirdLock, kService1, kService2 };

class CKroAuthManager : public CFrmAbstObject {
public:
    class CDeleteUserInfo {
    public:
        struct DeleteUserInfo_t {
            int32_t id = -1;
            int32_t value = 0;
        };
    };

    static constexpr int32_t kUserDefault = 1;  // the system default user
    static constexpr int32_t kUserRemote = 0;
    static constexpr int32_t kUserGBuiltin = 10;
    static constexpr int32_t kUserGFirst = 11;
    static constexpr int32_t kUserGEntries = 4;
    static constexpr int32_t kWebUsers = 64;

    // The singleton, made on the first call (fatal report when it cannot be
    // made).  Installs the source of the catalogue's default preferences.
    static CKroAuthManager* create();
    // The singleton; null before create.
    static CKroAuthManager* getInstance();
    // User 1's preferences; {2, 0, 0, 0, 0, 0, 1} without a manager.
    static UserPrefs_t GetCurrentPrefs();
    // The preferences of the user of that number (as GetUserPrefs gives
    // them); GetCurrentPrefs without a manager.
    static UserPrefs_t GetPrefsOfUser(int32_t id);

    CKroAuthManager();
    ~CKroAuthManager() override;
    CKroAuthManager(const CKroAuthManager&) = delete;
    CKroAuthManager& operator=(const CKroAuthManager&) = delete;

    // The accounts without an accounts file.
    void SetDefaults();
    // Reads /FLASH/KroAuth.dat whole or not at all (then the defaults stay);
    // true when the file was taken.
    [[nodiscard]] bool Load();

    // kAuthUserFound, or kAuthUserUnknown with an empty record.
    int32_t GetUserInfo(int32_t id, AuthUserInfo_t& info);
    // The preferences the exports use for the user: user 1's own; another
    // user's when it holds valid ones (with user 1's temperature unit), else
    // user 1's.  kAuthUserUnknown with {-1, 0, 0, 0, 0, 0, 1} for an unknown id.
    int32_t GetUserPrefs(int32_t id, UserPrefs_t& prefs);
    // The group entry with the id (10 the built-in one), or null.  The entry
    // belongs to the manager; change it only through SetUserGPrefs.
    CKroUserG* FindUserG(int32_t id);
    // Installs the settings file's preferences into the group entry with the
    // id and marks them valid; false when the id names no group entry.
    bool SetUserGPrefs(int32_t id, const UserPrefs_t& prefs);
    // Index of the web user with the id; -1 when none or for the id -1.
    int32_t FindWebUserIndex(int32_t id);
    // 1 for an unknown user; else 0 with the values stored under the key pair.
    int32_t GetUserPermission(int32_t id, int32_t first_key, int32_t second_key,
                              AuthUserPermission_t& permission);

    AuthLockState_t GetLockState();
    // A copy of one password digest.
    CUtlHashStr GetDigest(AuthDigest which);

private:
    // The user with the id in the lookup order: user 1, user 0, the group
    // entries, the web users.  Null when none.
    CKroUserAbst* FindUser(int32_t id);
    // The web user in slot index; null while the slot holds a web user as
    // made (id -1, which no lookup finds), so the defaults make none of the
    // 64 objects.
    CKroUserWeb* WebUser(int32_t index) { return web_users_.GetAt(index); }
    // The web user in slot index, made as a fresh one when the slot is
    // still empty (for a load to read into).
    CKroUserWeb* MadeWebUser(int32_t index);
    CKroUserG* UserG(int32_t index) { return user_g_.GetAt(index); }
    void ReplaceWebUsers();
    void ReplaceUserGs();
    void FreeUsers();

    // The two layouts of the accounts file (kro_auth_load.cpp).
    [[nodiscard]] bool LoadOldLayout(CUtlFFSFileExt& file, int32_t version);
    [[nodiscard]] bool LoadNewLayout(CUtlFFSFileExt& file);
    [[nodiscard]] bool LoadUsersAndGroups(CUtlFFSFileExt& file, bool stored_digests, bool groups);
    void ApplyLockFiles();

    CKroUserAbst user_default_{kUserDefault};
    CKroUserAbst user_remote_{kUserRemote};
    CUtlPtrArray<CKroUserWeb> web_users_;
    CKroGState g_state_;
    CKroUserG user_g_builtin_{kUserGBuiltin};
    CUtlPtrArray<CKroUserG> user_g_;
    CUtlHashStr hws_lock_digest_;
    bool hws_lock_enabled_ = false;
    bool hws_locked_ = false;
    CUtlHashStr screen_lock_digest_;
    bool screen_lock_enabled_ = false;
    bool screen_locked_ = false;
    CUtlHashStr third_lock_digest_;
    bool third_lock_enabled_ = false;
    CUtlHashStr service1_digest_;
    CUtlHashStr service2_digest_;
    int32_t count_ = kMinCount;
    CUtlObjArray<CDeleteUserInfo::DeleteUserInfo_t> deleted_users_{kDeletedUsers};
    // True while everything is as SetDefaults left it (so a load need not
    // set the defaults again); any change clears it.
    bool at_defaults_ = false;
    int32_t reserved_[15];

    static constexpr int32_t kMinCount = 99;
    static constexpr int32_t kDeletedUsers = 68;
};
