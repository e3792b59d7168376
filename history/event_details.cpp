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
    SetDecimalText(texts.addressText, record.address);
    return true;
}

bool FillPointDetailsWithCode(const CKroHistoryInfo& record, HistoryTexts_t& texts) {
    FillPointDetails(record, texts);
    record.GetErrorCodeText(texts.codeText);
    return true;
}

void AppendMailFailureDetails(const CKroHistoryInfo& record, const UserPrefs_t& prefs,
                              HistoryTexts_t& texts) {
    CBasicStr<char16_t>& text = texts.contentsText;
    // b: the one blank of message 382, taken once.
    CBasicStr<char16_t> blank;
    SetMessageText(blank, prefs, kMessagePlainBlank);
    text += blank;
    AppendMessageText(text, prefs, kMessageOpen);
    AppendMessageText(text, prefs, kMessageMailAddressTo);
    AppendMessageText(text, prefs, kMessageColon);
    text.Append(record.valueText, CBasicStr<char16_t>::TextLength(record.valueText));
    AppendMessageText(text, prefs, kMessagePlainBlank);
    text += blank;
    AppendMessageText(text, prefs, kMessageMailId);
    AppendMessageText(text, prefs, kMessageColon);
    text += blank;
    AppendDecimalText(text, record.value1);
    AppendMessageText(text, prefs, kMessageClose);
}

CBasicStr<char16_t> ValueTextOf(const CKroHistoryInfo& record) {
    return CBasicStr<char16_t>(record.valueText, CKroHistoryInfo::kNameUnits);
}
