// The event dispatcher: the five event texts of a history row, made by the
// handler that the event table names for the record's whole event code.
#pragma once

#include "foundation/messages/user_prefs.h"
#include "history/event_details.h"
#include "history/history_info.h"
#include "history/history_texts.h"

// Empties the five texts, then runs the handler of the record's code and
// returns its result; false (texts empty) for a code the table does not
// list or whose formatter is not part of the system.
bool FormatHistoryEvent(HistoryTexts_t& texts, const CKroHistoryInfo& record,
                        const UserPrefs_t& prefs);

// The same, save that where the Contents text is the handler's message
// alone (the same text for every record of the code: every message kind
// but the mail failure's) it is left empty and *message is its number;
// *message is -1 where the texts are whole.  For a caller that keeps the
// messages made, and the mail failure's texts of the same preferences
// (MakeMailFailureTexts; null: made where a row needs them).
bool FormatHistoryEventBesideMessage(HistoryTexts_t& texts, const CKroHistoryInfo& record,
                                     const UserPrefs_t& prefs, int32_t* message,
                                     const MailFailureTexts_t* mail = nullptr);
