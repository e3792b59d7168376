// The event texts of the settings made with one value: a message followed by
// the record's text, a number with its unit, or an on/off state, and for
// some the ID of the object concerned.
#pragma once

#include "history/history_info.h"
#include "history/history_texts.h"

// Fills the texts of the record's code; true for every code of the family,
// false for a code it does not serve.
bool FormatSettingValue(HistoryTexts_t& texts, const CKroHistoryInfo& record,
                        const UserPrefs_t& prefs);
