// The event texts of the hot-water-supply equipment: an equipment error and
// its restoration, loss and return of communication with a piece of
// equipment, a forced start or stop, the operation mode and the control
// selection of the system.
#pragma once

#include "history/history_info.h"
#include "history/history_texts.h"

// Fills the texts of the record's code; true, and false only for a code the
// family does not serve.
bool FormatHotWater(HistoryTexts_t& texts, const CKroHistoryInfo& record, const UserPrefs_t& prefs);
