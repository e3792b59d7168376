/*
 * Keeps one source function for the whole process in an atomic pointer, so it can be installed and
 * used from different threads.
 */
#include "foundation/messages/current_user_prefs.h"

#include <atomic>

namespace {

std::atomic<CurrentUserPrefsSource> g_source{nullptr};

}  // namespace

void SetCurrentUserPrefsSource(CurrentUserPrefsSource source) {
    g_source.store(source);
}

void GetCurrentUserPrefs(UserPrefs_t& prefs) {
    CurrentUserPrefsSource source = g_source.load();
    // A separate copy: whatever a source writes before returning false is dropped.
    UserPrefs_t found;
    if (source != nullptr && source(found)) {
        prefs = found;
    } else {
        prefs = kDefaultUserPrefs;
    }
}
