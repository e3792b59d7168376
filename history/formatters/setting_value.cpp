#include "history/formatters/setting_value.h"

#include "history/event_details.h"
#include "history/formatters/formatter_rows.h"
#include "history/message_text.h"

namespace {

enum class ValueKind : uint8_t {
    kText,    // message, "(", valueText, ")"
    kId,      // message alone
    kNumber,  // message, "(", value1, the unit message (if any), ")"
    kOnOff,   // message, blank, "Enabled" when value1 is 1, else "Disabled"
    kMail,    // "E-mail enabled" (value1 not 0) or "E-mail disabled", then the address
};

struct SettingValueRow {
    uint32_t code;
    ValueKind kind;
    int16_t message;
    int16_t unit;  // kNumber: the unit message, 0 for none
    bool with_id;  // ID = targetId
};

constexpr int16_t kNoUnit = 0;
constexpr int16_t kMessageSec = 45;
constexpr int32_t kMessageEnabled = 61;
constexpr int32_t kMessageDisabled = 63;
constexpr int32_t kMessageMailDisabled = 4139;

using enum ValueKind;

// By code, as the event table lists them.
constexpr SettingValueRow kSettingValueRows[] = {
    {0x2410000b, kText, 3291, kNoUnit, false},       // A011 "Logged in"
    {0x2410000c, kText, 3292, kNoUnit, false},       // A012 "Logged out"
    {0x28100015, kId, 4120, kNoUnit, true},          // A021 "Area added"
    {0x28100016, kId, 4121, kNoUnit, true},          // A022 "Area deleted"
    {0x28100017, kText, 4122, kNoUnit, true},        // A023 "Area renamed"
    {0x28100018, kId, 4123, kNoUnit, true},          // A024 "Members modified"
    {0x28100019, kNumber, 4124, kMessageSec, true},  // A025 "Seq ON Interval modified"
    {0x2810001a, kNumber, 4125, kMessageSec, true},  // A026 "Seq OFF Interval modified"
    {0x2810001b, kId, 4126, kNoUnit, true},          // A027 "Area moved"
    {0x2810001f, kText, 4128, kNoUnit, true},        // A031 "Modify Management Point Name"
    {0x28100033, kText, 4131, kNoUnit, false},       // A051 "Modify Host name"
    {0x28100034, kText, 4132, kNoUnit, false},       // A052 "Modify IP address"
    {0x28100035, kText, 4133, kNoUnit, false},       // A053 "Modify Subnet mask"
    {0x28100036, kText, 4134, kNoUnit, false},       // A054 "Modify Default gateway"
    {0x28100037, kText, 4135, kNoUnit, false},       // A055 "Modify Preferred DNS"
    {0x28100038, kText, 4136, kNoUnit, false},       // A056 "Modify Alternate DNS"
    {0x28100039, kNumber, 4137, kNoUnit, false},     // A057 "Web Svr Port No. modified"
    {0x2810003d, kMail, 4138, kNoUnit, false},       // A061 "E-mail enabled" / "E-mail disabled"
    {0x2810005b, kOnOff, 742, kNoUnit, false},       // A091 "Password for administrator"
    {0x2810005d, kOnOff, 743, kNoUnit, false},       // A093 "Password to release Screen Lock"
    {0x2810005f, kOnOff, 4700, kNoUnit, false},      // A095 "Password to release HWS Screen Lock"
    {0x28100066, kNumber, 4146, kMessageMinutes,
     false},                                      // A102 "Modify Delay Time when idle modified"
    {0x28100067, kOnOff, 3302, kNoUnit, false},   // A103 "Screen Saver OFF on error"
    {0x2810006f, kNumber, 4147, kNoUnit, false},  // A111 "ScLum modified"
    {0x28100070, kNumber, 4148, kNoUnit, false},  // A112 "Buzzer Volume modified"
    {0x28100072, kNumber, 4150, kNoUnit, false},  // A114 "Touch Vol modified"
    {0x2810007a, kOnOff, 582, kNoUnit, false},    // A122 "Daylight Saving Time Settings"
    {0x2810008d, kOnOff, 3315, kNoUnit, false},   // A141 "Confirm Dialogue"
};

}  // namespace

bool FormatSettingValue(HistoryTexts_t& texts, const CKroHistoryInfo& record,
                        const UserPrefs_t& prefs) {
    const SettingValueRow* row = FindFormatterRow(kSettingValueRows, record.eventCode);
    if (row == nullptr) {
        return false;
    }
    CBasicStr<char16_t>& text = texts.contentsText;
    switch (row->kind) {
        case kText:
            SetMessageText(text, prefs, row->message);
            AppendMessageText(text, prefs, kMessageOpen);
            text += ValueTextOf(record);
            AppendMessageText(text, prefs, kMessageClose);
            break;
        case kId:
            SetMessageText(text, prefs, row->message);
            break;
        case kNumber:
            SetMessageText(text, prefs, row->message);
            AppendMessageText(text, prefs, kMessageOpen);
            AppendDecimalText(text, record.value1);
            if (row->unit != kNoUnit) {
                AppendMessageText(text, prefs, row->unit);
            }
            AppendMessageText(text, prefs, kMessageClose);
            break;
        case kOnOff:
            SetMessageText(text, prefs, row->message);
            AppendMessageText(text, prefs, kMessageBlank);
            AppendMessageText(text, prefs, record.value1 == 1 ? kMessageEnabled : kMessageDisabled);
            break;
        case kMail:
            SetMessageText(text, prefs, record.value1 != 0 ? row->message : kMessageMailDisabled);
            AppendMessageTexts(
                text, prefs,
                {kMessagePlainBlank, kMessageOpen, kMessageMailAddressTo, kMessageColon});
            text += ValueTextOf(record);
            AppendMessageText(text, prefs, kMessageClose);
            break;
    }
    if (row->with_id) {
        SetDecimalText(texts.idText, record.targetId);
    }
    return true;
}
