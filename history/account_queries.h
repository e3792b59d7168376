// What the history texts and the history export ask of the user accounts: a
// user's name and kind, a user's display preferences, and the installation of
// the settings file's preferences into the account that the export runs for.
// The account manager installs its own answers at start; until it does, the
// answers are those of an account manager without an accounts file (below).
#pragma once

#include <cstdint>

#include "foundation/messages/user_prefs.h"
#include "foundation/strings/basic_str.h"

// The account manager's results.
inline constexpr int32_t kAccountFound = 1;
inline constexpr int32_t kAccountUnknown = -24;

// Account kinds: 1 built-in user 0, 2 built-in user 1 (the system default
// user), 5 the built-in group entry, 6 the further group entries, 0, 3 or 4
// web users.
struct HistoryUserInfo_t {
    CBasicStr<char16_t> name;
    int32_t kind = 0;
};

struct HistoryAccountQueries_t {
    // kAccountFound with the user's name and kind; anything else: unknown
    // (the record is then left with an empty name and kind 0).
    int32_t (*get_user_info)(int32_t user_id, HistoryUserInfo_t* info) = nullptr;
    // kAccountFound with the preferences the exports use for the user (the
    // temperature unit is always the system default user's); kAccountUnknown
    // with {-1, 0, 0, 0, 0, 0, 1} for an unknown user.
    int32_t (*get_user_prefs)(int32_t user_id, UserPrefs_t* prefs) = nullptr;
    // The export job's installation of the settings file's preferences into
    // a group entry (ids 10..14); any other user keeps what it has.
    void (*install_settings_prefs)(int32_t user_id, const UserPrefs_t& prefs) = nullptr;
};

// Installs the account manager's answers; a null entry keeps the answer of
// the stand-in below.  Called at start, before any worker runs.
void SetHistoryAccountQueries(const HistoryAccountQueries_t& queries);

int32_t HistoryGetUserInfo(int32_t user_id, HistoryUserInfo_t* info);
int32_t HistoryGetUserPrefs(int32_t user_id, UserPrefs_t* prefs);
void HistoryInstallSettingsPrefs(int32_t user_id, const UserPrefs_t& prefs);

// The stand-in that answers until the account manager exists: the accounts
// as they stand without an accounts file.  Users 0 ("remote", kind 1), 1
// (kind 2), the group entries 10 (kind 5) and 11..14 (kind 6) are known; the
// 64 web users hold no id.  User 1 has the system default preferences
// (GetCurrentUserPrefs); another known user has them too until the settings
// file's preferences are installed into it (group entries only), and then
// those with user 1's temperature unit.
namespace history_accounts_standin {
int32_t GetUserInfo(int32_t user_id, HistoryUserInfo_t* info);
int32_t GetUserPrefs(int32_t user_id, UserPrefs_t* prefs);
void InstallSettingsPrefs(int32_t user_id, const UserPrefs_t& prefs);
// Forgets installed preferences (tests).
void Reset();
}  // namespace history_accounts_standin
