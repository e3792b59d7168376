/*
 * Turns equipment slots and stored names into display text, looking catalogue messages up through
 * CStringManager with the caller's preferences.
 */
#include "foundation/format/name_format.h"

#include "foundation/messages/string_manager.h"
#include "foundation/strings/utl_name.h"

namespace {

struct EquipKind {
    int32_t kind;
    int32_t first_message;
    int32_t slots;
};

constexpr EquipKind kEquipKinds[] = {
    {0, 4603, 2},    // tanks
    {1, 4634, 12},   // heat-pump equipment
    {20, 4646, 12},  // other heat-source equipment
};

}  // namespace

CBasicStr<char16_t> CUtlName::GetText(const UserPrefs_t& prefs) const {
    if (IsFromCatalogue()) {
        return CStringManager::GetString(prefs, GetStringId());
    }
    return GetName();
}

CBasicStr<char16_t> FormatHwsEquipName(int32_t kind, int32_t index, const UserPrefs_t& prefs) {
    int32_t message = 0;
    for (const EquipKind& k : kEquipKinds) {
        if (k.kind == kind) {
            // Messages of a kind are consecutive, so the index is an offset: kind 20, index 11
            // gives 4646 + 11 = 4657. An unmatched kind keeps message 0.
            message = k.first_message + (index >= 0 && index < k.slots ? index : 0);
            break;
        }
    }
    return CStringManager::GetString(prefs, message);
}
