// What the history texts and the history export ask of the user accounts: a
// user's name and kind, and a user's display preferences.  Without an
// account manager every user is unknown.
#pragma once

#include <cstdint>

#include "foundation/messages/user_prefs.h"
#include "foundation/strings/basic_str.h"

// The results of the queries.
inline constexpr int32_t kAccountFound = 1;
inline constexpr int32_t kAccountUnknown = -24;

// Account kinds: 1 built-in user 0, 2 built-in user 1 (the system default
// user), 5 the built-in group entry, 6 the further group entries, 0, 3 or 4
// web users.
struct HistoryUserInfo_t {
    CBasicStr<char16_t> name;
    int32_t kind = 0;
};

// kAccountFound with the user's name and kind; kAccountUnknown with an empty
// name and kind 0.
int32_t HistoryGetUserInfo(int32_t user_id, HistoryUserInfo_t* info);
// kAccountFound with the preferences the exports use for the user (the
// temperature unit is always the system default user's); kAccountUnknown
// with {-1, 0, 0, 0, 0, 0, 1} for an unknown user.
int32_t HistoryGetUserPrefs(int32_t user_id, UserPrefs_t* prefs);
