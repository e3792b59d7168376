// Display names: the names of the hot-water equipment slots (CUtlName's own
// display text, CUtlName::GetText, is defined beside them).
#pragma once

#include <cstdint>

#include "foundation/messages/user_prefs.h"
#include "foundation/strings/basic_str.h"

// Kind 0: "Tank1", "Tank2" (index 0, 1); kind 1: "HP Eqp. 1".."HP Eqp. 12";
// kind 20: "RH Eqp. 1".."RH Eqp. 12" (index 0..11).  An index out of range in
// these kinds counts as 0; any other kind gives an empty text.
CBasicStr<char16_t> FormatHwsEquipName(int32_t kind, int32_t index, const UserPrefs_t& prefs);
