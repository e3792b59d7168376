// The event texts of the controller's own management: management points
// added or deleted, automatic registration of air conditioners, deletion of
// history, the BACnet set-up, the on-site installation switches, a failed
// factory reset of an outdoor unit, an invalid received value and the time
// of a leakage check.
#pragma once

#include "history/history_info.h"
#include "history/history_texts.h"

// Fills the texts of the record's code; true, and false only for a code the
// family does not serve.  A stored date that is no calendar date leaves its
// place in the text empty.
bool FormatManagement(HistoryTexts_t& texts, const CKroHistoryInfo& record,
                      const UserPrefs_t& prefs);
