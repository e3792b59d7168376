// The event dispatcher: the five event texts of a history row, made by the
// handler that the event table names for the record's whole event code.
#pragma once

#include "foundation/messages/user_prefs.h"
#include "history/history_info.h"
#include "history/history_texts.h"

// Empties the five texts, then runs the handler of the record's code and
// returns its result; false (texts empty) for a code the table does not
// list or whose formatter is not part of the system.
bool FormatHistoryEvent(HistoryTexts_t& texts, const CKroHistoryInfo& record,
                        const UserPrefs_t& prefs);
