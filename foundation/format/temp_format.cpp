/*
 * Builds temperature texts by choosing the unit first, then the precision, and adding the unit
 * text last. FormatTempRecord goes through FormatTemp, which takes its digits from
 * FormatTempNoUnit; differences have their own path through the temp_diff functions. Fahrenheit
 * output is always whole degrees.
 */
#include "foundation/format/temp_format.h"

#include "foundation/format/number_format.h"
#include "foundation/format/temp_diff.h"
#include "foundation/messages/string_manager.h"
#include "foundation/strings/text_helpers.h"
#include "foundation/time/saturate.h"
#include "foundation/time/temp_convert.h"

namespace {

constexpr int32_t kMsgCelsius = 46;
constexpr int32_t kMsgFahrenheit = 47;

CBasicStr<char16_t> WithUnit(CBasicStr<char16_t> text, const UserPrefs_t& prefs,
                             uint8_t with_unit) {
    if (with_unit == 1) {
        text += GetTempUnitText(prefs);
    }
    return text;
}

}  // namespace

int32_t FormatTempNoUnit(float celsius, int32_t decimals, const UserPrefs_t& prefs, char* text) {
    if (prefs.temp_unit != 0) {
        return ZeroPaddedBytes(CelsiusToFahrenheit(celsius), 0, text);
    }
    if (decimals == 1 || decimals == 2) {
        return FormatDecimalBytes(prefs, decimals, celsius, text);
    }
    // Whole Celsius degrees are cut, not rounded: 23.96 prints 23 here but 24.0 with one decimal.
    return ZeroPaddedBytes(TruncToInt32(celsius), 0, text);
}

CBasicStr<char16_t> FormatTemp(const UserPrefs_t& prefs, float celsius, uint8_t with_unit,
                               int32_t decimals) {
    // kTempTextBytes must not fall below kDecimalTextBytes, because FormatDecimalBytes may write
    // up to that size into this buffer.
    char bytes[kTempTextBytes];
    const int32_t n = FormatTempNoUnit(celsius, decimals, prefs, bytes);
    return WithUnit(AsciiText(bytes, n), prefs, with_unit);
}

CBasicStr<char16_t> FormatTempRecord(const UserPrefs_t& prefs, const TempValue_t& value,
                                     uint8_t with_unit, int32_t decimals) {
    return FormatTemp(prefs, value.GetFloat(), with_unit, decimals == 1 ? 1 : 0);
}

CBasicStr<char16_t> FormatTempDiff(const UserPrefs_t& prefs, float difference, uint8_t with_unit,
                                   int32_t decimals) {
    CBasicStr<char16_t> text;
    if (prefs.temp_unit != 0) {
        text = ZeroPaddedText(TempDiffCToF(difference), 0);
    } else if (decimals == 1) {
        text = FormatDecimal(prefs, 1, difference);
    } else {
        TempConvValue_t value{difference, 3};
        // Limiting comes before rounding, so 300 becomes 127.9 and prints as 128. The one-decimal
        // and Fahrenheit branches are not limited.
        LimitTempDiff(value);
        text = ZeroPaddedText(RoundTemp(value), 0);
    }
    return WithUnit(text, prefs, with_unit);
}

CBasicStr<char16_t> GetTempUnitText(const UserPrefs_t& prefs) {
    return CStringManager::GetString(prefs, prefs.temp_unit == 0 ? kMsgCelsius : kMsgFahrenheit);
}
