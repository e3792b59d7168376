#include "history/account_queries.h"

#include "foundation/framework/frm_lock.h"
#include "foundation/framework/semaphore.h"
#include "foundation/messages/current_user_prefs.h"

namespace {

HistoryAccountQueries_t g_queries;

constexpr int32_t kUserRemote = 0;
constexpr int32_t kUserDefault = 1;
constexpr int32_t kFirstGroupEntry = 10;
constexpr int32_t kLastGroupEntry = 14;
constexpr int32_t kGroupEntries = kLastGroupEntry - kFirstGroupEntry + 1;

bool IsGroupEntry(int32_t user_id) {
    return user_id >= kFirstGroupEntry && user_id <= kLastGroupEntry;
}

// The preference state blocks of the group entries of the stand-in.
struct InstalledPrefs {
    CFrmLock lock;
    bool valid[kGroupEntries] = {};
    UserPrefs_t prefs[kGroupEntries];
};

InstalledPrefs& Installed() {
    static InstalledPrefs installed;
    return installed;
}

}  // namespace

void SetHistoryAccountQueries(const HistoryAccountQueries_t& queries) {
    if (queries.get_user_info != nullptr) {
        g_queries.get_user_info = queries.get_user_info;
    }
    if (queries.get_user_prefs != nullptr) {
        g_queries.get_user_prefs = queries.get_user_prefs;
    }
    if (queries.install_settings_prefs != nullptr) {
        g_queries.install_settings_prefs = queries.install_settings_prefs;
    }
}

int32_t HistoryGetUserInfo(int32_t user_id, HistoryUserInfo_t* info) {
    if (g_queries.get_user_info != nullptr) {
        return g_queries.get_user_info(user_id, info);
    }
    return history_accounts_standin::GetUserInfo(user_id, info);
}

int32_t HistoryGetUserPrefs(int32_t user_id, UserPrefs_t* prefs) {
    if (g_queries.get_user_prefs != nullptr) {
        return g_queries.get_user_prefs(user_id, prefs);
    }
    return history_accounts_standin::GetUserPrefs(user_id, prefs);
}

void HistoryInstallSettingsPrefs(int32_t user_id, const UserPrefs_t& prefs) {
    if (g_queries.install_settings_prefs != nullptr) {
        g_queries.install_settings_prefs(user_id, prefs);
        return;
    }
    history_accounts_standin::InstallSettingsPrefs(user_id, prefs);
}

namespace history_accounts_standin {

int32_t GetUserInfo(int32_t user_id, HistoryUserInfo_t* info) {
    HistoryUserInfo_t found;
    int32_t result = kAccountFound;
    if (user_id == kUserRemote) {
        found.name.SetText(u"remote");
        found.kind = 1;
    } else if (user_id == kUserDefault) {
        found.kind = 2;
    } else if (user_id == kFirstGroupEntry) {
        found.kind = 5;
    } else if (IsGroupEntry(user_id)) {
        found.kind = 6;
    } else {
        result = kAccountUnknown;
    }
    if (info != nullptr) {
        *info = found;
    }
    return result;
}

int32_t GetUserPrefs(int32_t user_id, UserPrefs_t* prefs) {
    UserPrefs_t answer{-1, 0, 0, 0, 0, 0, 1};
    int32_t result = kAccountUnknown;
    if (GetUserInfo(user_id, nullptr) == kAccountFound) {
        UserPrefs_t system_default;
        GetCurrentUserPrefs(system_default);
        answer = system_default;
        result = kAccountFound;
        if (IsGroupEntry(user_id)) {
            InstalledPrefs& installed = Installed();
            CUtlSemaphore guard(&installed.lock);
            const int32_t slot = user_id - kFirstGroupEntry;
            if (installed.valid[slot]) {
                answer = installed.prefs[slot];
                answer.temp_unit = system_default.temp_unit;
            }
        }
    }
    if (prefs != nullptr) {
        *prefs = answer;
    }
    return result;
}

void InstallSettingsPrefs(int32_t user_id, const UserPrefs_t& prefs) {
    if (!IsGroupEntry(user_id)) {
        return;
    }
    InstalledPrefs& installed = Installed();
    CUtlSemaphore guard(&installed.lock);
    installed.valid[user_id - kFirstGroupEntry] = true;
    installed.prefs[user_id - kFirstGroupEntry] = prefs;
}

void Reset() {
    InstalledPrefs& installed = Installed();
    CUtlSemaphore guard(&installed.lock);
    for (bool& valid : installed.valid) {
        valid = false;
    }
}

}  // namespace history_accounts_standin
