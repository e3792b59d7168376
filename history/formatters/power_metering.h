// The event texts of the demand control (power limit control levels, peak
// cut with its estimated and target power, a changed power target, the
// peak-cut summary of a period) and of the power-distribution billing data
// (invalid electricity, gas and indoor-unit data, a data clear, a modified
// pulse value).
#pragma once

#include "history/history_info.h"
#include "history/history_texts.h"

// Fills the texts of the record's code; true, and false only for a code the
// family does not serve.
bool FormatPowerMetering(HistoryTexts_t& texts, const CKroHistoryInfo& record,
                         const UserPrefs_t& prefs);
