/*
 * Keeps one process-wide lookup in an atomic pointer, so that it can be installed, or removed with
 * null, while other threads ask for preferences.
 */
#include "app/energy_export/export_user_prefs.h"

#include <atomic>

#include "app/conv_conf.h"
#include "foundation/messages/current_user_prefs.h"

namespace {

std::atomic<ExportUserPrefsSource> g_source{nullptr};

}  // namespace

void SetExportUserPrefsSource(ExportUserPrefsSource source) {
    g_source.store(source);
}

UserPrefs_t GetExportUserPrefs(int32_t user_no) {
    UserPrefs_t prefs;
    // Loaded once, so the pointer tested is also the one called.
    if (const ExportUserPrefsSource source = g_source.load(); source != nullptr) {
        source(user_no, &prefs);
        return prefs;
    }
    prefs = GetConvConf()->prefs;
    UserPrefs_t system_default;
    GetCurrentUserPrefs(system_default);
    prefs.temp_unit = system_default.temp_unit;
    return prefs;
}
