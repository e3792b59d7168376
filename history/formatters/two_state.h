// Two-state event texts: a function switched on or off, started or stopped,
// enabled or disabled, set to one of two choices, or always the same text;
// the text is chosen by one test on value1.
#pragma once

#include "history/history_info.h"
#include "history/history_texts.h"

// The formatter of every two-state event code; false only for a code that
// is not one of them.
bool FormatTwoStateEvent(HistoryTexts_t& texts, const CKroHistoryInfo& record,
                         const UserPrefs_t& prefs);
