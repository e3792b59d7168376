#include "history/formatters/port_unit_comm.h"

#include "foundation/files/codepage_text.h"
#include "history/event_details.h"
#include "history/formatters/formatter_rows.h"
#include "history/message_text.h"

namespace {

enum class ErrorKind : uint8_t {
    kPortCode,    // message; Port; Code the row's fixed malfunction code
    kUnit,        // message, "(", "Unit", value1, ")"; point texts with code
    kCommCode,    // message; point texts with code
    kComm,        // message; point texts
    kCommDetail,  // message; point texts; a detail chosen by the error code
    kCommIdOnly,  // message; ID alone
};

struct PortUnitCommRow {
    uint32_t code;
    ErrorKind kind;
    int16_t message;
    const char16_t* fixed_code;  // kPortCode: the Code text
};

constexpr int16_t kMessageCommError = 1984;     // "Communication error detected"
constexpr int16_t kMessageCommRestored = 1992;  // "Communication restored"
constexpr int32_t kMessageUnit = 4167;          // "Unit"

using enum ErrorKind;

constexpr PortUnitCommRow kPortUnitCommRows[] = {
    // Port malfunctions with a fixed malfunction code.
    {0x213103e9, kPortCode, 3321, u"MA"},  // B001 "Instrument Combination Err"
    {0x213103ea, kPortCode, 3322, u"MC"},  // B002 "Address Duplicated"
    {0x213103eb, kPortCode, 1427, u"MA"},  // B003 "Xr port master duplication error"
    {0x211003ed, kPortCode, 3324, u"M8"},  // B005 "Instr Comm Err"
    // Unit errors; the release code B009 shows the same text.
    {0x213203f0, kUnit, 4169, nullptr},  // B008 "A/C error Detection"
    {0x221003f1, kUnit, 4169, nullptr},  // B009
    {0x217203f2, kUnit, 4169, nullptr},  // B010
    {0x217203f3, kUnit, 4170, nullptr},  // B011 "A/C error detected"
    // Communication errors and restorations.
    {0x211003ff, kCommCode, kMessageCommError, nullptr},       // B023
    {0x41101069, kCommCode, kMessageCommError, nullptr},       // E201
    {0x22100400, kComm, kMessageCommRestored, nullptr},        // B024
    {0x4210106a, kComm, kMessageCommRestored, nullptr},        // E202
    {0x21100407, kCommDetail, kMessageCommError, nullptr},     // B031
    {0x4110106b, kCommDetail, kMessageCommError, nullptr},     // E203
    {0x22100408, kCommIdOnly, kMessageCommRestored, nullptr},  // B032
    {0x4210106c, kCommIdOnly, kMessageCommRestored, nullptr},  // E204
};

// The detail of a communication error by the number its Code text starts
// with (the error code of a BACnet point); other numbers add nothing.
struct CommDetail {
    int32_t number;
    int32_t message;       // in brackets after the Contents; -1 for none
    bool with_value_text;  // a blank and valueText after the message
    bool empty_port;
    bool empty_address;
};
constexpr int32_t kMessageSf = 4384;  // "SF"
constexpr CommDetail kCommDetails[] = {
    {0, -1, false, true, true},
    {1, kMessageSf, true, false, false},
    {2, 4385, false, false, false},  // "Object not found"
    {3, 4386, false, false, true},   // "Server communication error"
};

void AppendCommDetail(HistoryTexts_t& texts, const CKroHistoryInfo& record,
                      const UserPrefs_t& prefs) {
    CBasicStr<char16_t> code_text;
    record.GetErrorCodeText(code_text);
    const int32_t number = WideToInt(code_text);
    for (const CommDetail& detail : kCommDetails) {
        if (detail.number != number) {
            continue;
        }
        if (detail.message >= 0) {
            CBasicStr<char16_t>& text = texts.contentsText;
            AppendMessageText(text, prefs, kMessageOpen);
            AppendMessageText(text, prefs, detail.message);
            if (detail.with_value_text) {
                AppendMessageText(text, prefs, kMessagePlainBlank);
                text += ValueTextOf(record);
            }
            AppendMessageText(text, prefs, kMessageClose);
        }
        if (detail.empty_port) {
            texts.portText.Empty();
        }
        if (detail.empty_address) {
            texts.addressText.Empty();
        }
        return;
    }
}

}  // namespace

bool FormatPortUnitComm(HistoryTexts_t& texts, const CKroHistoryInfo& record,
                        const UserPrefs_t& prefs) {
    const PortUnitCommRow* row = FindFormatterRow(kPortUnitCommRows, record.eventCode);
    if (row == nullptr) {
        return false;
    }
    CBasicStr<char16_t>& text = texts.contentsText;
    SetMessageText(text, prefs, row->message);
    switch (row->kind) {
        case kPortCode:
            record.GetPortText(texts.portText);
            texts.codeText.SetText(row->fixed_code);
            return true;
        case kUnit:
            AppendMessageTexts(text, prefs, {kMessageOpen, kMessageUnit});
            AppendDecimalText(text, record.value1);
            AppendMessageText(text, prefs, kMessageClose);
            return FillPointDetailsWithCode(record, texts);
        case kCommCode:
            return FillPointDetailsWithCode(record, texts);
        case kComm:
            return FillPointDetails(record, texts);
        case kCommDetail:
            FillPointDetails(record, texts);
            AppendCommDetail(texts, record, prefs);
            return true;
        case kCommIdOnly:
            FillPointDetails(record, texts);
            texts.portText.Empty();
            texts.addressText.Empty();
            return true;
    }
    return false;
}
