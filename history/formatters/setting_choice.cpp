#include "history/formatters/setting_choice.h"

#include "foundation/format/date_time_format.h"
#include "history/event_details.h"
#include "history/formatters/formatter_rows.h"
#include "history/message_text.h"

namespace {

enum class ChoiceKind : uint8_t {
    kList,           // message, then "(", the chosen message, ")"
    kMaintenance,    // the message when value1 is 1, else the other one; point texts
    kSeparators,     // the decimal point and CSV separator pair of value1 and value2
    kInternet,       // the reason of value1 and the error code value2
    kTimeSet,        // the date and time of value1
    kDaylightRules,  // the start rule of value1 and the end rule of value2
};

// What a list shows for a value it does not name.
enum class Outside : uint8_t {
    kNothing,        // the message alone
    kRejected,       // false: the row is rejected
    kEmptyBrackets,  // "(" and ")" with nothing between
    kOtherwise,      // the row's other message in the brackets
};

struct SettingChoiceRow {
    uint32_t code;
    ChoiceKind kind;
    int16_t message;
    ChoiceList choices;
    Outside outside;
    int16_t otherwise;  // kOtherwise and kMaintenance: the message for any other value
};

constexpr ChoiceText_t kScreenSaver[] = {
    {0, 63}, {1, 3391}, {2, 3422}, {3, 3423}, {4, 3424},  // Disabled, Backlight Off, Screen 1..3
};
constexpr ChoiceText_t kBuzzerDuration[] = {
    {-1, 3401}, {60, 3429}, {180, 3430}, {300, 3431},  // Continuous, 1 min, 3 min, 5 min
};
constexpr ChoiceText_t kLanguages[] = {
    {0, 754}, {1, 755}, {2, 756},  {3, 757},  {4, 758},   // Japanese .. German
    {5, 759}, {6, 760}, {7, 1108}, {8, 1109}, {9, 1110},  // Italian .. Portuguese
};
constexpr ChoiceText_t kDateOrders[] = {
    {0, 3426}, {1, 3427}, {2, 3428},  // DD/MM/YYYY, MM/DD/YYYY, YYYY/MM/DD
};
constexpr ChoiceText_t kClocks[] = {{0, 3382}, {1, 3383}};        // 24h, 12h
constexpr ChoiceText_t kTempUnits[] = {{0, 46}, {1, 47}};         // °C, °F
constexpr ChoiceText_t kIconColours[] = {{0, 1032}, {1, 1033}};   // Red, Green
constexpr ChoiceText_t kContactLines[] = {{1, 3841}, {2, 3842}};  // Line1, Line2
constexpr ChoiceText_t kInternetReasons[] = {
    {0, 2998},  // Failed to connect to access point
    {1, 2997},  // Unable to find modem
    {2, 2998},  // as 0
    {3, 2999},  // Failed to authenticate user
    {4, 2988},  // Connecting to the Internet
};

using enum ChoiceKind;
using enum Outside;

constexpr SettingChoiceRow kSettingChoiceRows[] = {
    // A162 "Internet connection failed"
    {0x211000a2, kInternet, 4162, kInternetReasons, kNothing, -1},
    // A041 "Maintenance mode" / "Clear Maintenance mode"
    {0x28100029, kMaintenance, 2025, {}, kNothing, 2024},
    // A101 "Screen Saver modified"
    {0x28100065, kList, 4145, kScreenSaver, kNothing, -1},
    // A113 "Buzzer Duration modified"
    {0x28100071, kList, 4149, kBuzzerDuration, kEmptyBrackets, -1},
    // A121 "Time modified"
    {0x28100079, kTimeSet, 4151, {}, kNothing, -1},
    // A123 "Daylight Saving Time Settings modified"
    {0x2810007b, kDaylightRules, 4152, {}, kNothing, -1},
    // A131 "Language modified"
    {0x28100083, kList, 4153, kLanguages, kRejected, -1},
    // A132 "Display Date modified"
    {0x28100084, kList, 4154, kDateOrders, kRejected, -1},
    // A133 "Time modified"
    {0x28100085, kList, 4155, kClocks, kRejected, -1},
    // A134 "Temp modified"
    {0x28100086, kList, 4156, kTempUnits, kRejected, -1},
    // A135 "DecPnt/CSV Sep modified"
    {0x28100087, kSeparators, 4157, {}, kRejected, -1},
    // A136 "Icon Color modified"
    {0x28100088, kList, 4158, kIconColours, kRejected, -1},
    // A171 "Modify Contact": Line3 for any other value
    {0x281000ab, kList, 4164, kContactLines, kOtherwise, 3843},
};

// The decimal point and CSV separator pairs: value1 and value2 alike.
struct SeparatorPair {
    int32_t value;
    int32_t decimal_point;
    int32_t csv_separator;
};
constexpr SeparatorPair kSeparatorPairs[] = {
    {0, 348, 347},  // ".", ","
    {1, 347, 355},  // ",", ";"
};
constexpr int32_t kMessageDecimalPoint = 3312;  // "DecPt"
constexpr int32_t kMessageCsvSeparator = 3313;  // "CSV Sep"

constexpr int32_t kMessageReason = 2996;     // "Reason:"
constexpr int32_t kMessageErrorCode = 3700;  // "Error Code"

constexpr int32_t kMessageFrom = 3285;  // "From"
constexpr int32_t kMessageTo = 3286;    // "To"

// The four bytes of a daylight-saving rule, lowest first (month, week of the
// month, weekday, hour), each with the messages of its values.
constexpr int32_t kMonths[] = {13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};  // Jan .. Dec
constexpr int32_t kWeeks[] = {3637, 617, 618, 619, 620, 621};  // Every, 1st .. 4th, Last
constexpr int32_t kWeekdays[] = {35, 36, 37, 38, 39, 40, 41};  // Sun .. Sat
constexpr int32_t kHours[] = {622, 623, 624, 625};             // 01:00 .. 04:00

struct RuleByte {
    int32_t lowest;                  // the value of the first message
    std::span<const int32_t> texts;  // by value from the lowest
};
constexpr RuleByte kRuleBytes[4] = {
    {1, kMonths},
    {0, kWeeks},
    {0, kWeekdays},
    {1, kHours},
};

bool FormatList(const SettingChoiceRow& row, HistoryTexts_t& texts, const CKroHistoryInfo& record,
                const UserPrefs_t& prefs) {
    CBasicStr<char16_t>& text = texts.contentsText;
    SetMessageText(text, prefs, row.message);
    int32_t chosen = ChoiceMessage(row.choices, record.value1);
    if (chosen < 0) {
        switch (row.outside) {
            case kNothing:
                return true;
            case kRejected:
                return false;
            case kEmptyBrackets:
                break;
            case kOtherwise:
                chosen = row.otherwise;
                break;
        }
    }
    AppendMessageText(text, prefs, kMessageOpen);
    if (chosen >= 0) {
        AppendMessageText(text, prefs, chosen);
    }
    AppendMessageText(text, prefs, kMessageClose);
    return true;
}

bool FormatSeparators(const SettingChoiceRow& row, HistoryTexts_t& texts,
                      const CKroHistoryInfo& record, const UserPrefs_t& prefs) {
    for (const SeparatorPair& pair : kSeparatorPairs) {
        if (record.value1 != pair.value || record.value2 != pair.value) {
            continue;
        }
        CBasicStr<char16_t>& text = texts.contentsText;
        SetMessageText(text, prefs, row.message);
        AppendMessageTexts(
            text, prefs,
            {kMessageOpen, kMessageDecimalPoint, kMessageColon, pair.decimal_point, kMessageBlank,
             kMessageCsvSeparator, kMessageColon, pair.csv_separator, kMessageClose});
        return true;
    }
    return false;
}

void FormatInternet(const SettingChoiceRow& row, HistoryTexts_t& texts,
                    const CKroHistoryInfo& record, const UserPrefs_t& prefs) {
    CBasicStr<char16_t>& text = texts.contentsText;
    SetMessageText(text, prefs, row.message);
    AppendMessageTexts(text, prefs, {kMessageOpen, kMessageReason});
    AppendChoiceText(text, prefs, row.choices, record.value1);
    AppendMessageTexts(text, prefs, {kMessageErrorCode, kMessageOpen});
    AppendDecimalText(text, record.value2);
    AppendMessageTexts(text, prefs, {kMessageClose, kMessageClose});
}

// A rule's four texts joined by blanks; a byte outside its list (negative
// bytes included) gives an empty text in its place.
void AppendRule(CBasicStr<char16_t>& text, const UserPrefs_t& prefs, int32_t rule) {
    const uint32_t bytes = static_cast<uint32_t>(rule);
    for (int32_t i = 0; i < 4; ++i) {
        if (i > 0) {
            AppendMessageText(text, prefs, kMessageBlank);
        }
        const int32_t value = static_cast<int8_t>((bytes >> (8 * i)) & 0xFFu);
        const RuleByte& field = kRuleBytes[i];
        const int64_t index = int64_t{value} - field.lowest;
        if (index >= 0 && index < static_cast<int64_t>(field.texts.size())) {
            AppendMessageText(text, prefs, field.texts[static_cast<size_t>(index)]);
        }
    }
}

void FormatDaylightRules(const SettingChoiceRow& row, HistoryTexts_t& texts,
                         const CKroHistoryInfo& record, const UserPrefs_t& prefs) {
    CBasicStr<char16_t>& text = texts.contentsText;
    SetMessageText(text, prefs, row.message);
    AppendMessageTexts(text, prefs, {kMessageOpen, kMessageFrom, kMessageColon});
    AppendRule(text, prefs, record.value1);
    AppendMessageTexts(text, prefs, {kMessageBlank, kMessageTo, kMessageColon});
    AppendRule(text, prefs, record.value2);
    AppendMessageTexts(text, prefs, {kMessageBlank, kMessageClose});
}

}  // namespace

bool FormatSettingChoice(HistoryTexts_t& texts, const CKroHistoryInfo& record,
                         const UserPrefs_t& prefs) {
    const SettingChoiceRow* row = FindFormatterRow(kSettingChoiceRows, record.eventCode);
    if (row == nullptr) {
        return false;
    }
    CBasicStr<char16_t>& text = texts.contentsText;
    switch (row->kind) {
        case kList:
            return FormatList(*row, texts, record, prefs);
        case kMaintenance:
            SetMessageText(text, prefs, record.value1 == 1 ? row->message : row->otherwise);
            return FillPointDetails(record, texts);
        case kSeparators:
            return FormatSeparators(*row, texts, record, prefs);
        case kInternet:
            FormatInternet(*row, texts, record, prefs);
            return true;
        case kTimeSet:
            SetMessageText(text, prefs, row->message);
            AppendMessageText(text, prefs, kMessageOpen);
            text += FormatDateTimeOf(record.value1, prefs);
            AppendMessageText(text, prefs, kMessageClose);
            return true;
        case kDaylightRules:
            FormatDaylightRules(*row, texts, record, prefs);
            return true;
    }
    return false;
}
