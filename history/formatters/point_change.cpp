#include "history/formatters/point_change.h"

#include <iterator>

#include "foundation/files/codepage_text.h"
#include "foundation/format/temp_format.h"
#include "foundation/time/temp_value.h"
#include "history/event_details.h"
#include "history/formatters/formatter_rows.h"
#include "history/message_text.h"

namespace {

enum class ChangeKind : uint8_t {
    kPercent,      // message, blank, "(", value1, "%", ")"
    kChoice,       // message, "(", the text of value1, ")"
    kChoiceTemp,   // message, "(", the text of value1, blank, the temperature value2, ")"
    kOperation,    // the text of value1 alone
    kSetPoint,     // message, "(", the temperature of value1 tenths with its unit, ")"
    kPermissions,  // message, "(", the three remote-controller permissions, ")"
};

struct PointChangeRow {
    uint32_t code;
    ChangeKind kind;
    int16_t message;     // -1 for none
    ChoiceList choices;  // the texts of value1
};

constexpr int32_t kMessagePercent = 336;

constexpr ChoiceText_t kWaterTemps[] = {
    {0, 4589}, {1, 4590}, {2, 4596},  // High Temp., Standard Temp., Tank Temp.
};
constexpr ChoiceText_t kSupplyPowers[] = {
    {0, 4599}, {1, 4598}, {2, 4672},  // Standard Power, High Power, Low Power
};
constexpr ChoiceText_t kMainTanks[] = {{0, 4603}, {1, 4604}};  // Tank1, Tank2
constexpr ChoiceText_t kOperations[] = {
    {0, 110}, {1, 108}, {2, 3765}, {3, 3764},  // Stop, Start, Setback Low, Setback High
};
constexpr ChoiceText_t kModes[] = {
    {1, 118},   {32, 118},  // Fan
    {2, 113},               // Heat
    {4, 112},               // Cool
    {16, 117},              // Dependent
    {64, 119},              // Dry
    {256, 116},             // Auto(Heat)
    {512, 115},             // Auto(Cool)
};
constexpr ChoiceText_t kFanSpeeds[] = {
    {0, 142},  {1, 1166}, {2, 141},    // Low, Middle, High
    {3, 4732}, {4, 4733}, {100, 114},  // Low Middle, Middle High, Automatic
};
constexpr ChoiceText_t kAirflowDirections[] = {
    {0, 4}, {1, 165}, {2, 166}, {3, 167}, {4, 168}, {7, 171},  // the digits
};

using enum ChangeKind;

constexpr PointChangeRow kPointChangeRows[] = {
    {0x28100385, kPercent, 4673, {}},                 // A901 "Modify lower limit level"
    {0x28100386, kChoiceTemp, 4674, kWaterTemps},     // A902 "Modify hot water temp."
    {0x28100387, kChoice, 4675, kSupplyPowers},       // A903 "Modify HW supply power"
    {0x2810038f, kChoice, 4676, kMainTanks},          // A911 "Change main tank"
    {0x3010044d, kOperation, -1, kOperations},        // B101
    {0x3010044e, kChoice, 4179, kModes},              // B102 "Operation mode changed"
    {0x3010044f, kSetPoint, 4180, {}},                // B103 "Setpoint changed"
    {0x30100450, kChoice, 4181, kFanSpeeds},          // B104 "Fan speed changed"
    {0x30100451, kChoice, 2850, kAirflowDirections},  // B105 "Airflow Direction"
    {0x30100452, kPermissions, 1644, {}},             // B106 "Rmt Ctlr setup"
};

// The remote-controller permissions, joined by blanks: the controller's own
// from the number valueText starts with, the mode's from value1, the set
// point's from value2.
enum class PermissionSource : uint8_t { kValueTextNumber, kValue1, kValue2 };
struct Permission {
    PermissionSource source;
    ChoiceList choices;
};
constexpr ChoiceText_t kRemoteController[] = {
    {0, 1639}, {1, 1640}, {2, 1638},  // disabled, enable stop, enabled
};
constexpr ChoiceText_t kModePermission[] = {{1, 1634}, {0, 1635}};      // enabled, disabled
constexpr ChoiceText_t kSetPointPermission[] = {{1, 1678}, {0, 1679}};  // enabled, disabled
constexpr Permission kPermissionTexts[] = {
    {PermissionSource::kValueTextNumber, kRemoteController},
    {PermissionSource::kValue1, kModePermission},
    {PermissionSource::kValue2, kSetPointPermission},
};

int32_t PermissionValue(PermissionSource source, const CKroHistoryInfo& record) {
    switch (source) {
        case PermissionSource::kValueTextNumber:
            return WideToInt(ValueTextOf(record));
        case PermissionSource::kValue1:
            return record.value1;
        case PermissionSource::kValue2:
            return record.value2;
    }
    return 0;
}

// The water temperature: value2 in whole degrees, held within -127..127 as a
// stored temperature, with one decimal and no unit.
CBasicStr<char16_t> WaterTempText(const CKroHistoryInfo& record, const UserPrefs_t& prefs) {
    return FormatTemp(prefs, TempValue_t::FromInt(record.value2).GetFloat(), 0, 1);
}

// The set point: value1 in tenths of a degree, with one decimal and the unit.
CBasicStr<char16_t> SetPointText(const CKroHistoryInfo& record, const UserPrefs_t& prefs) {
    return FormatTemp(prefs, static_cast<float>(record.value1) / 10.0f, 1, 1);
}

void AppendChangeText(const PointChangeRow& row, CBasicStr<char16_t>& text,
                      const CKroHistoryInfo& record, const UserPrefs_t& prefs) {
    if (row.kind == kOperation) {
        AppendChoiceText(text, prefs, row.choices, record.value1);
        return;
    }
    AppendMessageText(text, prefs, row.message);
    if (row.kind == kPercent) {
        AppendMessageText(text, prefs, kMessagePlainBlank);
    }
    AppendMessageText(text, prefs, kMessageOpen);
    switch (row.kind) {
        case kPercent:
            AppendDecimalText(text, record.value1);
            AppendMessageText(text, prefs, kMessagePercent);
            break;
        case kChoice:
            AppendChoiceText(text, prefs, row.choices, record.value1);
            break;
        case kChoiceTemp:
            AppendChoiceText(text, prefs, row.choices, record.value1);
            AppendMessageText(text, prefs, kMessagePlainBlank);
            text += WaterTempText(record, prefs);
            break;
        case kSetPoint:
            text += SetPointText(record, prefs);
            break;
        case kPermissions:
            for (size_t i = 0; i < std::size(kPermissionTexts); ++i) {
                if (i > 0) {
                    AppendMessageText(text, prefs, kMessageBlank);
                }
                AppendChoiceText(text, prefs, kPermissionTexts[i].choices,
                                 PermissionValue(kPermissionTexts[i].source, record));
            }
            break;
        case kOperation:
            break;
    }
    AppendMessageText(text, prefs, kMessageClose);
}

}  // namespace

bool FormatPointChange(HistoryTexts_t& texts, const CKroHistoryInfo& record,
                       const UserPrefs_t& prefs) {
    const PointChangeRow* row = FindFormatterRow(kPointChangeRows, record.eventCode);
    if (row == nullptr) {
        return false;
    }
    AppendChangeText(*row, texts.contentsText, record, prefs);
    return FillPointDetails(record, texts);
}
