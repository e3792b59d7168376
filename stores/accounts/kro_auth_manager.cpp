/*
 * Keeps the user accounts in memory behind one process-wide manager and answers lookups of users,
 * preferences, permissions, lock flags and digests. The constructor puts everything at its
 * defaults, and create publishes the finished object and registers it as the source of the current
 * preferences. Queries by id go through one search over user 1, user 0, the group entries and the
 * web slots, then copy the result out under the manager's lock. Public methods call one another
 * while holding that lock, so it has to allow nested locking by the same thread.
 */
#include "stores/accounts/kro_auth_manager.h"

#include <atomic>
#include <new>

#include "foundation/base/error_report.h"
#include "foundation/base/raw_memory.h"
#include "foundation/files/codepage.h"
#include "foundation/framework/semaphore.h"
#include "foundation/messages/current_user_prefs.h"
#include "stores/accounts/auth_builtin.h"

namespace {

std::atomic<CKroAuthManager*> g_manager{nullptr};

// Differs from the preferences of a user at defaults, {2, 0, 0, 0, 0, 0, 1}, only in the leading
// -1.
constexpr UserPrefs_t kUnknownUserPrefs{-1, 0, 0, 0, 0, 0, 1};

// The catalogue's source of the system default user's preferences.
bool CurrentPrefsSource(UserPrefs_t& prefs) {
    CKroAuthManager* manager = g_manager.load();
    if (manager == nullptr) {
        // prefs is left untouched here, so a caller has to supply its own values on false, as
        // GetCurrentPrefs does.
        return false;
    }
    manager->GetUserPrefs(CKroAuthManager::kUserDefault, prefs);
    return true;
}

// A user object of the defaults that cannot be made ends as a failure to
// size its array does: handed over where the program does so, else the
// fatal error.
[[noreturn]] void AllocFatal(int32_t n) {
    RawMemoryRanOut();
    // n is the size of the whole array, 64 for the web users or 4 for the group entries, not the
    // slot that failed.
    ReportError("AllocErr CUtlPtrArray::SetSize", n, true);
    fatalError();  // not reached: the report above is fatal
}

}  // namespace

// ---- singleton -------------------------------------------------------------

CKroAuthManager* CKroAuthManager::create() {
    CKroAuthManager* manager = g_manager.load();
    if (manager == nullptr) {
        manager = new (std::nothrow) CKroAuthManager();
        if (manager == nullptr) {
            ReportError("CKroAuthManager::create() returns NULL pointer", 0, true);
            fatalError();
        }
        // The pointer is stored only after the constructor has set the defaults, and before the
        // source is installed, so the source finds a filled manager from its first call.
        g_manager.store(manager);
        SetCurrentUserPrefsSource(&CurrentPrefsSource);
    }
    return manager;
}

CKroAuthManager* CKroAuthManager::getInstance() {
    return g_manager.load();
}

UserPrefs_t CKroAuthManager::GetCurrentPrefs() {
    UserPrefs_t prefs;
    if (!CurrentPrefsSource(prefs)) {
        prefs = kDefaultUserPrefs;
    }
    return prefs;
}

UserPrefs_t CKroAuthManager::GetPrefsOfUser(int32_t id) {
    CKroAuthManager* manager = g_manager.load();
    if (manager == nullptr) {
        // Without a manager the id plays no part: each user gets the built-in default preferences.
        return GetCurrentPrefs();
    }
    UserPrefs_t prefs;
    (void)manager->GetUserPrefs(id, prefs);  // an unknown user's answer is its own preferences
    return prefs;
}

// ---- construction and defaults ---------------------------------------------

CKroAuthManager::CKroAuthManager() {
    for (int32_t& value : reserved_) {
        value = -1;
    }
    // The pointer arrays get their sizes and group entries here; until then there is nothing for a
    // lookup to find.
    SetDefaults();
}

CKroAuthManager::~CKroAuthManager() {
    CUtlSemaphore guard(this);
    FreeUsers();
}

void CKroAuthManager::FreeUsers() {
    web_users_.DeleteEach();
    user_g_.DeleteEach();
}

// Every slot back to a web user as made: an empty slot stands for one.
void CKroAuthManager::ReplaceWebUsers() {
    // Sizing comes before deleting, so the first call, on a still unsized array, also ends with 64
    // empty slots.
    web_users_.SetSize(kWebUsers);
    web_users_.DeleteEach();
}

// Returns the object already in the slot if there is one, so a second call for the same index
// keeps what the first one filled in. The array owns the new object, and DeleteEach frees it.
CKroUserWeb* CKroAuthManager::MadeWebUser(int32_t index) {
    CKroUserWeb* user = WebUser(index);
    if (user == nullptr) {
        user = new (std::nothrow) CKroUserWeb();
        if (user == nullptr) {
            AllocFatal(kWebUsers);
        }
        web_users_.SetAt(index, user);
    }
    return user;
}

void CKroAuthManager::ReplaceUserGs() {
    user_g_.SetSize(kUserGEntries);
    for (int32_t i = 0; i < kUserGEntries; ++i) {
        // Slot i holds id 11 + i, which gives the ids 11 to 14.
        CKroUserG* fresh = new (std::nothrow) CKroUserG(kUserGFirst + i);
        if (fresh == nullptr) {
            AllocFatal(kUserGEntries);
        }
        fresh->SetKind(6);
        // On the first call the slot is null and the delete does nothing. Later calls destroy the
        // old entry, so a pointer obtained from FindUserG for the ids 11 to 14 must not be kept
        // across SetDefaults.
        delete UserG(i);
        user_g_.SetAt(i, fresh);
    }
}

// Every user and value goes back to what holds without an accounts file, so
// that a load that fails halfway leaves nothing of what it had read.
void CKroAuthManager::SetDefaults() {
    CUtlSemaphore guard(this);

    user_default_.Reset();
    user_default_.SetId(kUserDefault);
    user_default_.SetKind(2);
    user_default_.PrefState().valid = 1;

    user_remote_.Reset();
    user_remote_.SetId(kUserRemote);
    user_remote_.SetKind(1);
    user_remote_.SetName(AuthBuiltinRemoteName());
    // A built-in identifier of the wrong form is dropped, and the login text stays as Reset left
    // it.
    if (IsAuthLoginIdentifier(AuthBuiltinLoginId())) {
        user_remote_.SetLoginText(AuthBuiltinLoginId());
    }

    ReplaceWebUsers();

    user_g_builtin_.Reset();
    user_g_builtin_.SetId(kUserGBuiltin);
    user_g_builtin_.SetKind(5);
    ReplaceUserGs();

    g_state_ = CKroGState();
    hws_lock_enabled_ = hws_locked_ = false;
    screen_lock_enabled_ = screen_locked_ = false;
    third_lock_enabled_ = false;
    hws_lock_digest_.SetFromText("");
    screen_lock_digest_.SetFromText("");
    third_lock_digest_.SetFromText("");
    service1_digest_.SetFromText(AuthBuiltinServicePassword1());
    service2_digest_.SetFromText(AuthBuiltinServicePassword2());
    count_ = kMinCount;
    deleted_users_.SetSize(kDeletedUsers);
    for (int32_t i = 0; i < kDeletedUsers; ++i) {
        // Each of the 68 records becomes {-1, 0}, the struct's own initial values.
        deleted_users_.SetAt(i, CDeleteUserInfo::DeleteUserInfo_t());
    }
    // Set last, once every field above has its default; SetUserGPrefs clears it again.
    at_defaults_ = true;
}

// ---- queries ---------------------------------------------------------------

CKroUserG* CKroAuthManager::FindUserG(int32_t id) {
    CUtlSemaphore guard(this);
    if (id == user_g_builtin_.GetId()) {
        return &user_g_builtin_;
    }
    for (int32_t i = 0; i < user_g_.GetSize(); ++i) {
        CKroUserG* entry = UserG(i);
        if (entry != nullptr && entry->GetId() == id) {
            return entry;
        }
    }
    return nullptr;
}

int32_t CKroAuthManager::FindWebUserIndex(int32_t id) {
    CUtlSemaphore guard(this);
    // A web user as made carries the id -1, so searching for it could match a slot that holds no
    // real account.
    if (id == -1) {
        return -1;
    }
    for (int32_t i = 0; i < web_users_.GetSize(); ++i) {
        const CKroUserWeb* user = WebUser(i);
        if (user != nullptr && user->GetId() == id) {
            return i;
        }
    }
    return -1;
}

// Takes no lock for its own reads, so the caller must hold it, and must keep holding it while
// using the returned pointer. The first match in this order wins if two users share an id.
CKroUserAbst* CKroAuthManager::FindUser(int32_t id) {
    if (id == user_default_.GetId()) {
        return &user_default_;
    }
    if (id == user_remote_.GetId()) {
        return &user_remote_;
    }
    if (CKroUserG* entry = FindUserG(id)) {
        return entry;
    }
    const int32_t index = FindWebUserIndex(id);
    return index < 0 ? nullptr : WebUser(index);
}

bool CKroAuthManager::SetUserGPrefs(int32_t id, const UserPrefs_t& prefs) {
    CUtlSemaphore guard(this);
    CKroUserG* entry = FindUserG(id);
    if (entry == nullptr) {
        return false;
    }
    entry->PrefState().prefs = prefs;
    entry->PrefState().valid = 1;
    // From here on the state differs from the defaults, so a later load can't skip setting them.
    at_defaults_ = false;
    return true;
}

// User 1 is the reference for all others and is answered first, without a look at its valid flag.
// For example, if entry 11 holds {3, 1, 1, 1, 1, 1, 0} and user 1 has temperature unit 0, the
// answer for 11 is {3, 1, 1, 0, 1, 1, 0}.
int32_t CKroAuthManager::GetUserPrefs(int32_t id, UserPrefs_t& prefs) {
    CUtlSemaphore guard(this);
    const KroUserPrefState_t& reference = user_default_.GetPrefState();
    if (id == user_default_.GetId()) {
        prefs = reference.prefs;
        return kAuthUserFound;
    }
    const CKroUserAbst* user = FindUser(id);
    if (user == nullptr) {
        prefs = kUnknownUserPrefs;
        return kAuthUserUnknown;
    }
    const KroUserPrefState_t& state = user->GetPrefState();
    if (state.valid == 1) {
        prefs = state.prefs;
        prefs.temp_unit = reference.prefs.temp_unit;
    } else {
        // No valid preferences of its own: the whole set comes from user 1, not just the
        // temperature unit.
        prefs = reference.prefs;
    }
    return kAuthUserFound;
}

int32_t CKroAuthManager::GetUserInfo(int32_t id, AuthUserInfo_t& info) {
    CUtlSemaphore guard(this);
    // Clearing first means an unknown id yields an empty record and nothing from the caller's
    // earlier use survives.
    info = AuthUserInfo_t();
    const CKroUserAbst* user = FindUser(id);
    if (user == nullptr) {
        return kAuthUserUnknown;
    }
    info.name = user->GetName();
    info.text = Latin1ToWide(user->GetLoginText());
    info.kind = user->GetKind();
    // Only web users carry the further value and the identifiers; for other kinds the cast gives
    // null and the fields keep -1 and an empty list.
    if (const auto* web = dynamic_cast<const CKroUserWeb*>(user)) {
        info.further = web->GetFurther();
        const CLongArray& identifiers = web->GetIdentifiers();
        for (int32_t i = 0; i < identifiers.GetSize(); ++i) {
            if (identifiers.GetAt(i) != -1) {
                info.identifiers.Add(identifiers.GetAt(i));
            }
        }
    }
    return kAuthUserFound;
}

// The return value tells only whether the user exists. A known user without an entry for the key
// pair also returns 0, so callers must check permission.found.
int32_t CKroAuthManager::GetUserPermission(int32_t id, int32_t first_key, int32_t second_key,
                                           AuthUserPermission_t& permission) {
    CUtlSemaphore guard(this);
    permission.values.RemoveAll();
    permission.found = false;
    const CKroUserAbst* user = FindUser(id);
    if (user == nullptr) {
        return 1;
    }
    const CKroPermissionMap& map = user->GetPermissions();
    const auto entry = map.find({first_key, second_key});
    if (entry != map.end()) {
        permission.values = entry->second;
        permission.found = true;
    }
    return 0;
}

AuthLockState_t CKroAuthManager::GetLockState() {
    // All five flags are copied under one lock, so they belong to the same moment.
    CUtlSemaphore guard(this);
    AuthLockState_t state;
    state.screen_enabled = screen_lock_enabled_;
    state.screen_locked = screen_locked_;
    state.hws_enabled = hws_lock_enabled_;
    state.hws_locked = hws_locked_;
    state.third_enabled = third_lock_enabled_;
    return state;
}

CUtlHashStr CKroAuthManager::GetDigest(AuthDigest which) {
    CUtlSemaphore guard(this);
    switch (which) {
        case AuthDigest::kScreenLock:
            return screen_lock_digest_;
        case AuthDigest::kHwsLock:
            return hws_lock_digest_;
        case AuthDigest::kThirdLock:
            return third_lock_digest_;
        case AuthDigest::kService1:
            return service1_digest_;
        case AuthDigest::kService2:
            return service2_digest_;
    }
    // Reached only by a value outside the enumerators, which gets a newly constructed digest
    // object.
    return CUtlHashStr();
}
