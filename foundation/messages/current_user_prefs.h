// The display preferences of the system default user (user 1), which the
// catalogue uses when a caller names no user.  Hook (a lower layer calls a
// higher one): the accounts install the source when they exist.
#pragma once

#include "foundation/messages/user_prefs.h"

// Fills the preferences of user 1 and returns true, or returns false when
// there is no account manager.
using CurrentUserPrefsSource = bool (*)(UserPrefs_t& prefs);
void SetCurrentUserPrefsSource(CurrentUserPrefsSource source);

// User 1's preferences through the installed source; without a source, or
// when it has no account manager, {2, 0, 0, 0, 0, 0, 1}.
void GetCurrentUserPrefs(UserPrefs_t& prefs);
