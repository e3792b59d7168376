// Test-only helpers of the tests of texts: the message catalogue made once for
// the test program, display text as a comparable string, and preferences.
#pragma once

#include <string>

#include "foundation/messages/string_manager.h"
#include "foundation/messages/user_prefs.h"
#include "foundation/strings/basic_str.h"

inline void EnsureCatalogue() {
    static CStringManager catalogue;
    (void)catalogue;
}

inline std::u16string U(const CBasicStr<char16_t>& text) {
    return text.GetString() == nullptr ? std::u16string() : std::u16string(text.GetString());
}

inline UserPrefs_t Prefs(int32_t language, int32_t date_order, int32_t hour12, int32_t temp_unit,
                         int32_t decimal_comma) {
    UserPrefs_t prefs;
    prefs.language = language;
    prefs.date_order = date_order;
    prefs.hour12 = hour12;
    prefs.temp_unit = temp_unit;
    prefs.decimal_comma = decimal_comma;
    return prefs;
}
