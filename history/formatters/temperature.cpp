#include "history/formatters/temperature.h"

#include <array>
#include <bit>
#include <cmath>

#include "foundation/files/codepage_text.h"
#include "foundation/format/number_format.h"
#include "foundation/format/temp_diff.h"
#include "foundation/format/temp_format.h"
#include "foundation/time/temp_value.h"
#include "history/event_details.h"
#include "history/formatters/formatter_pieces.h"
#include "history/formatters/formatter_rows.h"
#include "history/message_text.h"
#include "history/point_queries.h"

namespace {

constexpr int32_t kMessageModify = 76;  // "Modify"
constexpr int32_t kMessageAnalogModified = 4248;
constexpr int32_t kMessageMaxHeatedTemp = 4681;
// Every caller of the differential conversion asks for the step table.
constexpr int32_t kStepTableMode = 3;

// A value stored in tenths of a degree.
float FromTenths(int32_t tenths) {
    return static_cast<float>(tenths) / 10.0f;
}

// The powers of ten that a float holds (up to 10^38).
constexpr int32_t kFloatPowersOfTen = 39;
constexpr std::array<float, kFloatPowersOfTen> MakePowersOfTen() {
    std::array<float, kFloatPowersOfTen> powers{};
    double power = 1.0;
    for (float& p : powers) {
        p = static_cast<float>(power);
        power *= 10.0;
    }
    return powers;
}
constexpr std::array<float, kFloatPowersOfTen> kPowersOfTen = MakePowersOfTen();

// mantissa / 10^decimals; a division by a power beyond the float range
// gives 0 (what the quotient rounds to in every printed form).
float ScaledNumber(int32_t mantissa, uint32_t decimals) {
    if (decimals >= kFloatPowersOfTen) {
        return 0.0f;
    }
    return static_cast<float>(mantissa) / kPowersOfTen[decimals];
}

// The float held in the bits of an integer field; bits that are not a
// finite number read as 0.
float FloatFromBits(int32_t bits) {
    const float value = std::bit_cast<float>(bits);
    return std::isfinite(value) ? value : 0.0f;
}

// --- Set-point limits -------------------------------------------------------

struct SetTempLimitRow_t {
    uint32_t code;
    int32_t enabled;
    int32_t disabled;
};

constexpr SetTempLimitRow_t kSetTempLimitRows[] = {
    {0x30100455, 4182, 4183},  // "Cool set temp limit enabled" / "... disabled"
    {0x30100456, 4184, 4185},  // "Heat set temp limit enabled" / "... disabled"
};

// --- Modified settings ------------------------------------------------------

struct ModifiedSettingRow_t {
    uint32_t code;
    bool with_number;  // a scaled number stands before the text
};

constexpr ModifiedSettingRow_t kModifiedSettingRows[] = {
    {0x3010045b, true},   // a value with its unit text
    {0x30100469, false},  // a text
};

// The scaled number of value1 and value2: the low 16 bits of value2 the
// decimals, its high 16 bits the kind (0 a plain number, else a Celsius
// temperature).
CBasicStr<char16_t> ScaledNumberText(const CKroHistoryInfo& record, const UserPrefs_t& prefs) {
    const uint32_t layout = static_cast<uint32_t>(record.value2);
    const uint32_t decimals = layout & 0xFFFFu;
    const float value = ScaledNumber(record.value1, decimals);
    const int32_t asked = static_cast<int32_t>(decimals);
    if ((layout >> 16) == 0) {
        return FormatDecimalFloat(prefs, asked, value);
    }
    return FormatTemp(prefs, value, 0, asked);
}

// --- Recovery and setback differentials --------------------------------------

struct TempDifferentialRow_t {
    uint32_t code;
    MessagePieces_t head;
};

constexpr int32_t kSetbackHigh = 3764;
constexpr int32_t kSetbackLow = 3765;
constexpr int32_t kRelativeSetup = 3847;
constexpr int32_t kRelativeSetback = 3848;

constexpr TempDifferentialRow_t kTempDifferentialRows[] = {
    {0x2810083f, {{4212}}},  // "Cool Recovery Temp modified"
    {0x28100840, {{4213}}},  // "Heat Recovery Temp modified"
    {0x28100841, {{kSetbackHigh, kMessageColon, kRelativeSetup, kMessageBlank, kMessageModify}}},
    {0x28100842, {{kSetbackHigh, kMessageColon, kRelativeSetback, kMessageBlank, kMessageModify}}},
    {0x28100843, {{kSetbackLow, kMessageColon, kRelativeSetup, kMessageBlank, kMessageModify}}},
    {0x28100844, {{kSetbackLow, kMessageColon, kRelativeSetback, kMessageBlank, kMessageModify}}},
};

// --- Analog values ----------------------------------------------------------

struct AnalogValueRow_t {
    uint32_t code;
    int32_t label;
    bool difference;  // a temperature difference, not a temperature
};

constexpr AnalogValueRow_t kAnalogValueRows[] = {
    {0x48101023, 2106, true},   // "Hysteresis"
    {0x48101024, 3353, false},  // "Max. value"
    {0x48101025, 3354, false},  // "Min. value"
};

constexpr uint32_t kMaxHotWaterTempCode = 0x48101325;

}  // namespace

bool FormatSetTempLimitEvent(HistoryTexts_t& texts, const CKroHistoryInfo& record,
                             const UserPrefs_t& prefs) {
    const SetTempLimitRow_t* row = FindFormatterRow(kSetTempLimitRows, record.eventCode);
    if (row == nullptr) {
        return false;
    }
    CBasicStr<char16_t>& text = texts.contentsText;
    if (WideToInt(ValueTextOf(record)) == 1) {
        SetMessageText(text, prefs, row->enabled);
        AppendMessageText(text, prefs, kMessageOpen);
        text += FormatTemp(prefs, FromTenths(record.value1), 1, 1);
        AppendMessageText(text, prefs, kMessageDash);
        text += FormatTemp(prefs, FromTenths(record.value2), 1, 1);
        AppendMessageText(text, prefs, kMessageClose);
    } else {
        SetMessageText(text, prefs, row->disabled);
    }
    return FillPointDetails(record, texts);
}

bool FormatModifiedSettingEvent(HistoryTexts_t& texts, const CKroHistoryInfo& record,
                                const UserPrefs_t& prefs) {
    const ModifiedSettingRow_t* row = FindFormatterRow(kModifiedSettingRows, record.eventCode);
    if (row == nullptr) {
        return false;
    }
    CBasicStr<char16_t>& text = texts.contentsText;
    SetMessageText(text, prefs, kMessageModify);
    AppendMessageText(text, prefs, kMessageBlank);
    if (row->with_number) {
        text += ScaledNumberText(record, prefs);
    }
    text += ValueTextOf(record);
    return FillPointDetails(record, texts);
}

bool FormatTempDifferentialEvent(HistoryTexts_t& texts, const CKroHistoryInfo& record,
                                 const UserPrefs_t& prefs) {
    const TempDifferentialRow_t* row = FindFormatterRow(kTempDifferentialRows, record.eventCode);
    if (row == nullptr) {
        return false;
    }
    TempConvValue_t value{FromTenths(record.value1), kStepTableMode};
    LimitTempDiff(value);
    const int32_t degrees = prefs.temp_unit == 0 ? RoundTemp(value) : TempCToF(value);
    CBasicStr<char16_t>& text = texts.contentsText;
    AppendMessagePieces(text, prefs, record, row->head);
    AppendMessageText(text, prefs, kMessageOpen);
    AppendDecimalText(text, degrees);
    text += GetTempUnitText(prefs);
    AppendMessageText(text, prefs, kMessageClose);
    return true;
}

bool FormatAnalogValueEvent(HistoryTexts_t& texts, const CKroHistoryInfo& record,
                            const UserPrefs_t& prefs) {
    const AnalogValueRow_t* row = FindFormatterRow(kAnalogValueRows, record.eventCode);
    if (row == nullptr) {
        return false;
    }
    const float value = FloatFromBits(record.value1);
    int32_t temp_flag = 0;
    if (HistoryGetAiComTempFlag(record.targetId, &temp_flag) == 0) {
        temp_flag = 0;
    }
    CBasicStr<char16_t>& text = texts.contentsText;
    SetMessageText(text, prefs, kMessageAnalogModified);
    AppendMessageText(text, prefs, kMessageOpen);
    AppendMessageText(text, prefs, row->label);
    AppendMessageText(text, prefs, kMessageColon);
    if (temp_flag == 0) {
        text += FormatDecimalFloat(prefs, 2, value);
    } else {
        const int32_t decimals = prefs.temp_unit == 0 ? 1 : 0;
        text += row->difference ? FormatTempDiff(prefs, value, 0, decimals)
                                : FormatTemp(prefs, value, 0, decimals);
    }
    AppendMessageText(text, prefs, kMessageClose);
    return FillPointDetails(record, texts);
}

bool FormatMaxHotWaterTempEvent(HistoryTexts_t& texts, const CKroHistoryInfo& record,
                                const UserPrefs_t& prefs) {
    if (record.eventCode != kMaxHotWaterTempCode) {
        return false;
    }
    TempValue_t temperature;
    temperature.SetInt(record.value1);
    CBasicStr<char16_t>& text = texts.contentsText;
    SetMessageText(text, prefs, kMessageMaxHeatedTemp);
    AppendMessageText(text, prefs, kMessageOpen);
    text += FormatTempRecord(prefs, temperature, 1, 0);
    AppendMessageText(text, prefs, kMessageClose);
    return FillPointDetails(record, texts);
}
