// The detail texts shared by the event texts: the Port, Address, ID and Code
// cells of an event about a point, and the address and mail number that the
// e-mail events add to their event text.
#pragma once

#include "foundation/messages/user_prefs.h"
#include "history/history_info.h"
#include "history/history_texts.h"

// Port and Address as the record's port and address texts, ID the decimal
// targetId; true.
bool FillPointDetails(const CKroHistoryInfo& record, HistoryTexts_t& texts);
// Port as the record's port text, Address the plain decimal address; ID is
// not written; true.
bool FillPointDetailsRawAddress(const CKroHistoryInfo& record, HistoryTexts_t& texts);
// FillPointDetails and Code the record's error-code text; true.
bool FillPointDetailsWithCode(const CKroHistoryInfo& record, HistoryTexts_t& texts);
// Appends to the event text: a blank, "(", "E-mail address (To)", ":", the
// address (valueText), two blanks, "Mail ID", ":", a blank, the mail number
// (value1) and ")".
void AppendMailFailureDetails(const CKroHistoryInfo& record, const UserPrefs_t& prefs,
                              HistoryTexts_t& texts);

// The record's valueText as a text (up to its first NUL, at most 32 units).
CBasicStr<char16_t> ValueTextOf(const CKroHistoryInfo& record);
