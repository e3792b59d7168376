/*
 * Copies a history record's fields into the detail cells of its row and builds the text a mail
 * failure adds to its message. The mail text is cut into three pieces that depend only on the
 * user's preferences, so a caller can make them once and put each record's address and number
 * between them. The overload that takes preferences makes the pieces for a single record.
 */
#include "history/event_details.h"

#include "history/message_text.h"

namespace {

constexpr int32_t kMessageMailId = 1028;

}  // namespace

bool FillPointDetails(const CKroHistoryInfo& record, HistoryTexts_t& texts) {
    record.GetPortText(texts.portText);
    record.GetAddressText(texts.addressText);
    SetDecimalText(texts.idText, record.targetId);
    return true;
}

bool FillPointDetailsRawAddress(const CKroHistoryInfo& record, HistoryTexts_t& texts) {
    record.GetPortText(texts.portText);
    // The bare number: address 17 gives "17", where the tests see "A1:17" from GetAddressText.
    SetDecimalText(texts.addressText, record.address);
    return true;
}

bool FillPointDetailsWithCode(const CKroHistoryInfo& record, HistoryTexts_t& texts) {
    FillPointDetails(record, texts);
    record.GetErrorCodeText(texts.codeText);
    return true;
}

void MakeMailFailureTexts(const UserPrefs_t& prefs, MailFailureTexts_t& made) {
    // b: the one blank of message 382, taken once.
    CBasicStr<char16_t> blank;
    SetMessageText(blank, prefs, kMessagePlainBlank);
    made.before_address = blank;
    AppendMessageText(made.before_address, prefs, kMessageOpen);
    AppendMessageText(made.before_address, prefs, kMessageMailAddressTo);
    AppendMessageText(made.before_address, prefs, kMessageColon);
    SetMessageText(made.before_number, prefs, kMessagePlainBlank);
    // The second of the two blanks that part the address from the mail label.
    made.before_number += blank;
    AppendMessageText(made.before_number, prefs, kMessageMailId);
    AppendMessageText(made.before_number, prefs, kMessageColon);
    made.before_number += blank;
    SetMessageText(made.after_number, prefs, kMessageClose);
}

void AppendMailFailureDetails(const CKroHistoryInfo& record, const MailFailureTexts_t& made,
                              HistoryTexts_t& texts) {
    // Only appended to, so the caller must have set the event's message in contentsText first.
    CBasicStr<char16_t>& text = texts.contentsText;
    text += made.before_address;
    text.Append(record.valueText, CBasicStr<char16_t>::TextLength(record.valueText));
    text += made.before_number;
    AppendDecimalText(text, record.value1);
    text += made.after_number;
}

void AppendMailFailureDetails(const CKroHistoryInfo& record, const UserPrefs_t& prefs,
                              HistoryTexts_t& texts) {
    MailFailureTexts_t made;
    MakeMailFailureTexts(prefs, made);
    AppendMailFailureDetails(record, made, texts);
}

CBasicStr<char16_t> ValueTextOf(const CKroHistoryInfo& record) {
    return CBasicStr<char16_t>(record.valueText, CKroHistoryInfo::kNameUnits);
}
