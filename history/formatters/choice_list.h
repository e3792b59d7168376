// Choice-list event texts: a head message and the text that a code of the
// record chooses from the setting's list (a ventilation mode, a fan amount,
// a humidity or eco level, a time zone, a leakage-check program, the reason
// of a failure), mostly in round brackets.
#pragma once

#include "history/history_info.h"
#include "history/history_texts.h"

// The formatter of every choice-list event code; false for a code that is
// not one of them, and for a value outside the list of the members that
// refuse such values (the time zone, the two leakage-check failures).
bool FormatChoiceListEvent(HistoryTexts_t& texts, const CKroHistoryInfo& record,
                           const UserPrefs_t& prefs);
