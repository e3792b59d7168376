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
// The texts of the mail failure's details that no record changes, in the
// language of one user's preferences: what comes before the address (a
// blank, "(", "E-mail address (To)", ":"), between it and the mail number
// (two blanks, "Mail ID", ":", a blank) and after the number (")").  Made
// once by a caller that writes many rows.
struct MailFailureTexts_t {
    CBasicStr<char16_t> before_address;
    CBasicStr<char16_t> before_number;
    CBasicStr<char16_t> after_number;
};
void MakeMailFailureTexts(const UserPrefs_t& prefs, MailFailureTexts_t& made);
// Appends to the event text: a blank, "(", "E-mail address (To)", ":", the
// address (valueText), two blanks, "Mail ID", ":", a blank, the mail number
// (value1) and ")": the texts made for the preferences around the record's.
void AppendMailFailureDetails(const CKroHistoryInfo& record, const MailFailureTexts_t& made,
                              HistoryTexts_t& texts);
void AppendMailFailureDetails(const CKroHistoryInfo& record, const UserPrefs_t& prefs,
                              HistoryTexts_t& texts);

// The record's valueText as a text (up to its first NUL, at most 32 units).
CBasicStr<char16_t> ValueTextOf(const CKroHistoryInfo& record);
