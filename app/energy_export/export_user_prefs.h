// The display preferences by which the energy-data export writes its file:
// those of the settings file's user number.  The accounts, which own every
// user's preferences, install their lookup at start; until they exist the
// settings file's own preferences apply, with the system default user's
// temperature unit (what a group user gets once the job has installed the
// settings file's preferences into it).
#pragma once

#include <cstdint>

#include "foundation/messages/user_prefs.h"

// Fills the preferences of the user number (CKroAuthManager::GetUserPrefs).
using ExportUserPrefsSource = void (*)(int32_t user_no, UserPrefs_t* prefs);
void SetExportUserPrefsSource(ExportUserPrefsSource source);

UserPrefs_t GetExportUserPrefs(int32_t user_no);
