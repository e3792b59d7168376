#include "history/formatters/choice_list.h"

#include <array>

#include "history/formatters/formatter_pieces.h"
#include "history/formatters/formatter_rows.h"
#include "history/message_text.h"

namespace {

// What chooses the pieces of a step.
enum class ChoiceKey : uint8_t {
    kFixed,     // nothing: the step's own pieces
    kValue1,    // value1 looked up in the list
    kValue2,    // value2 looked up in the list
    kEcoLevel,  // 0 when value1 is 0; otherwise 1 when value2 is 0, else 2
};

// One step of an event text: pieces chosen from a list, or fixed pieces.
struct ChoiceStep_t {
    ChoiceKey key = ChoiceKey::kFixed;
    PieceChoiceList choices;
    MessagePieces_t otherwise;  // a value the list does not name; a fixed step's text
    bool refuse = false;        // a value the list does not name fails the record
};

constexpr int32_t kMaxChoiceSteps = 4;

struct ChoiceListRow_t {
    uint32_t code;
    ChoiceStep_t steps[kMaxChoiceSteps];
    FormatterDetails details;
};

constexpr ChoiceStep_t Text(MessagePieces_t pieces) {
    return {ChoiceKey::kFixed, {}, pieces, false};
}
constexpr ChoiceStep_t Pick(ChoiceKey key, PieceChoiceList list, MessagePieces_t otherwise = {}) {
    return {key, list, otherwise, false};
}
constexpr ChoiceStep_t PickOrRefuse(ChoiceKey key, PieceChoiceList list) {
    return {key, list, {}, true};
}

constexpr int32_t kOpen = kMessageOpen;
constexpr int32_t kClose = kMessageClose;
constexpr ChoiceStep_t kClosing = Text({{kClose}});

// The lists.
constexpr PieceChoice_t kVentilationModes[] = {
    {1, {{114}}},  // "Automatic"
    {2, {{149}}},  // "ERVentilation"
    {4, {{150}}},  // "Bypass"
};
constexpr PieceChoice_t kVentilationAmounts[] = {
    {1, {{153}}},   // "Auto (normal)"
    {2, {{154}}},   // "Low (normal)"
    {4, {{155}}},   // "High (normal)"
    {8, {{156}}},   // "Auto (fresh up)"
    {16, {{157}}},  // "Low (fresh up)"
    {32, {{158}}},  // "High (fresh up)"
};
constexpr PieceChoice_t kHumidityModes[] = {
    {1, {{4558}}},  // "Ventilation"
    {2, {{4527}}},  // "Dehumidify"
    {4, {{4528}}},  // "Humidify"
    {8, {{4526}}},  // "Humidity Ctrl"
};
constexpr PieceChoice_t kHumidityLevels[] = {
    {1, {{4530}}},  // "middle"
    {2, {{4529}}},  // "high"
    {4, {{4531}}},  // "low"
};
constexpr PieceChoice_t kEcoLevels[] = {
    {0, {{63}}},                       // "Disabled"
    {1, {{61, kOpen, 4741, kClose}}},  // "Enabled" (Low)
    {2, {{61, kOpen, 4592, kClose}}},  // "Enabled" (Standard)
};
constexpr PieceChoice_t kLoadErrors[] = {
    {1, {{562, 1044, 1487}}},  // "Read" "Input" "Error"
    {2, {{3157}}},             // "File not found"
    {3, {{562, 4073, 1487}}},  // "Read" "Format" "Error"
};
constexpr MessagePieces_t kOtherLoadError = {{3462, 4074, 1487}};  // "Check" "Result" "Error"

// The time zones: the message 587 + value1 for value1 0..29
// ("GMT-12:00:Eniwetok, Kwajalein" .. "GMT+12:00:Auckland, ...").
constexpr int32_t kFirstTimeZoneMessage = 587;
constexpr int32_t kTimeZoneCount = 30;
constexpr std::array<PieceChoice_t, kTimeZoneCount> MakeTimeZones() {
    std::array<PieceChoice_t, kTimeZoneCount> zones{};
    for (int32_t i = 0; i < kTimeZoneCount; ++i) {
        zones[i] = {i, {{kFirstTimeZoneMessage + i}}};
    }
    return zones;
}
constexpr std::array<PieceChoice_t, kTimeZoneCount> kTimeZones = MakeTimeZones();

constexpr PieceChoice_t kLeakageSchedule[] = {{1, {{4251}}}};  // enabled; else 4252 disabled
constexpr PieceChoice_t kLeakagePrograms[] = {
    {0, {{4086}}},  // "Program 1"
    {1, {{4087}}},  // "Program 2"
    {2, {{4088}}},  // "Program 3"
    {3, {{4089}}},  // "Program 4"
};
constexpr PieceChoice_t kLeakageFailures[] = {
    {2, {{2020}}},  // "Maintenance"
    {3, {{107}}},   // "Comm Err"
    {4, {{3854}}},  // "No Auto Charge"
    {5, {{3857}}},  // "ID unit check"
    {6, {{4259}}},  // "ID-Unit error"
    {7, {{3858}}},  // "ID unit urgent off"
    {8, {{106}}},   // "Error"
};
constexpr PieceChoice_t kLeakageStopFailures[] = {
    {3, {{107}}},  // "Comm Err"
    {8, {{106}}},  // "Error"
};
constexpr PieceChoice_t kEnergySaveModes[] = {
    {1, {{4488}}},  // "Electric Power Pulse Mode"
    {3, {{2884}}},  // "Energy Saving"
    {4, {{4489}}},  // "Power Limit controller interlock Mode"
};

using enum ChoiceKey;
using enum FormatterDetails;

constexpr ChoiceListRow_t kChoiceListRows[] = {
    // Ventilation and humidity settings of a point.
    {0x30100458, {Text({{4186, kOpen}}), Pick(kValue1, kVentilationModes), kClosing}, kPoint},
    {0x30100459, {Text({{4187, kOpen}}), Pick(kValue1, kVentilationAmounts), kClosing}, kPoint},
    {0x30100466, {Text({{4547, kOpen}}), Pick(kValue1, kHumidityModes), kClosing}, kPoint},
    {0x30100467, {Text({{4548, kOpen}}), Pick(kValue1, kHumidityLevels), kClosing}, kPoint},
    {0x30100468, {Text({{4549, kOpen}}), Pick(kValue1, kHumidityLevels), kClosing}, kPoint},
    // Cooling and heating eco modes.
    {0x3010046a, {Text({{4739, kMessageBlank}}), Pick(kEcoLevel, kEcoLevels)}, kPoint},
    {0x3010046b, {Text({{4740, kMessageBlank}}), Pick(kEcoLevel, kEcoLevels)}, kPoint},
    // Management point load error.
    {0x41100fb7,
     {Text({{1729, kOpen}}), Pick(kValue1, kLoadErrors, kOtherLoadError), kClosing},
     kNone},
    // Time zone.
    {0x48100fd3, {Text({{4229, kOpen}}), PickOrRefuse(kValue1, kTimeZones), kClosing}, kNone},
    // Leakage check.
    {0x48101055,
     {Pick(kValue1, kLeakageSchedule, {{4252}}), Text({{kMessagePlainBlank, kOpen}}),
      Pick(kValue2, kLeakagePrograms), kClosing},
     kNone},
    {0x44101057,
     {Text({{4254, kMessagePlainBlank, kOpen}}), Pick(kValue1, kLeakagePrograms), kClosing},
     kNone},
    {0x4110105f, {Text({{4258, kOpen}}), PickOrRefuse(kValue1, kLeakageFailures), kClosing}, kNone},
    {0x41101060,
     {Text({{4260, kOpen}}), PickOrRefuse(kValue1, kLeakageStopFailures), kClosing},
     kNone},
    // Energy save mode.
    {0x48101087, {Text({{4445, kOpen}}), Pick(kValue1, kEnergySaveModes), kClosing}, kNone},
};

int32_t KeyValue(ChoiceKey key, const CKroHistoryInfo& record) {
    switch (key) {
        case kValue2:
            return record.value2;
        case kEcoLevel:
            return record.value1 == 0 ? 0 : record.value2 == 0 ? 1 : 2;
        case kValue1:
        case kFixed:
            break;
    }
    return record.value1;
}

// Appends the step's pieces; false when the step refuses the record's value.
bool AppendStep(CBasicStr<char16_t>& text, const UserPrefs_t& prefs, const CKroHistoryInfo& record,
                const ChoiceStep_t& step) {
    const MessagePieces_t* pieces = &step.otherwise;
    if (step.key != kFixed) {
        if (const MessagePieces_t* chosen =
                FindPieceChoice(step.choices, KeyValue(step.key, record))) {
            pieces = chosen;
        } else if (step.refuse) {
            return false;
        }
    }
    AppendMessagePieces(text, prefs, record, *pieces);
    return true;
}

}  // namespace

bool FormatChoiceListEvent(HistoryTexts_t& texts, const CKroHistoryInfo& record,
                           const UserPrefs_t& prefs) {
    const ChoiceListRow_t* row = FindFormatterRow(kChoiceListRows, record.eventCode);
    if (row == nullptr) {
        return false;
    }
    for (const ChoiceStep_t& step : row->steps) {
        if (!AppendStep(texts.contentsText, prefs, record, step)) {
            return false;
        }
    }
    return FillFormatterDetails(row->details, record, texts);
}
