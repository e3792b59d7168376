#include "history/event_details.h"

#include "foundation/messages/string_manager.h"

namespace {

constexpr int32_t kMessageColon = 49;
constexpr int32_t kMessageOpen = 339;
constexpr int32_t kMessageClose = 340;
constexpr int32_t kMessagePlainBlank = 382;
constexpr int32_t kMessageMailAddressTo = 1172;
constexpr int32_t kMessageMailId = 1028;

}  // namespace

bool FillPointDetails(const CKroHistoryInfo& record, HistoryTexts_t& texts) {
    record.GetPortText(texts.portText);
    record.GetAddressText(texts.addressText);
    texts.idText = DecimalText(record.targetId);
    return true;
}

bool FillPointDetailsRawAddress(const CKroHistoryInfo& record, HistoryTexts_t& texts) {
    record.GetPortText(texts.portText);
    texts.addressText = DecimalText(record.address);
    return true;
}

bool FillPointDetailsWithCode(const CKroHistoryInfo& record, HistoryTexts_t& texts) {
    FillPointDetails(record, texts);
    record.GetErrorCodeText(texts.codeText);
    return true;
}

void AppendMailFailureDetails(const CKroHistoryInfo& record, const UserPrefs_t& prefs,
                              HistoryTexts_t& texts) {
    auto message = [&prefs](int32_t number) { return CStringManager::GetString(prefs, number); };
    const CBasicStr<char16_t> blank = message(kMessagePlainBlank);
    CBasicStr<char16_t>& text = texts.contentsText;
    text += blank;
    text += message(kMessageOpen);
    text += message(kMessageMailAddressTo);
    text += message(kMessageColon);
    text += ValueTextOf(record);
    text += message(kMessagePlainBlank);
    text += blank;
    text += message(kMessageMailId);
    text += message(kMessageColon);
    text += blank;
    text += DecimalText(record.value1);
    text += message(kMessageClose);
}

CBasicStr<char16_t> ValueTextOf(const CKroHistoryInfo& record) {
    return CBasicStr<char16_t>(record.valueText, CKroHistoryInfo::kNameUnits);
}
