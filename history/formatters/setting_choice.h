// The event texts of the settings whose value chooses a text from a fixed
// list (screen saver, buzzer, language, date order, clock, temperature unit,
// separators, icon colour, contact line, maintenance mode, the reason of a
// failed internet connection) or carries a date and time or daylight-saving
// rules.
#pragma once

#include "history/history_info.h"
#include "history/history_texts.h"

// Fills the texts of the record's code.  False for a value outside the list
// of the language, date order, clock, temperature unit, separator and icon
// colour settings (the row is rejected), and for a code the family does not
// serve; true otherwise.
bool FormatSettingChoice(HistoryTexts_t& texts, const CKroHistoryInfo& record,
                         const UserPrefs_t& prefs);
