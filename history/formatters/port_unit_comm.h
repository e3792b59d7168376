// The event texts of the errors and restorations that concern a network
// port (malfunctions with a fixed malfunction code), an air-conditioning
// unit (errors with the unit number) or the communication with a point.
#pragma once

#include "history/history_info.h"
#include "history/history_texts.h"

// Fills the texts of the record's code; true for every code of the family,
// false for a code it does not serve.
bool FormatPortUnitComm(HistoryTexts_t& texts, const CKroHistoryInfo& record,
                        const UserPrefs_t& prefs);
