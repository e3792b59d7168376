// Temperatures and temperature differences as display text in a user's unit
// (preference value 3: 0 Celsius, any other value Fahrenheit).
#pragma once

#include <cstdint>

#include "foundation/messages/user_prefs.h"
#include "foundation/strings/basic_str.h"
#include "foundation/time/temp_value.h"

// In Fahrenheit the whole degrees of CelsiusToFahrenheit, whatever the
// decimals.  In Celsius decimals 1 or 2 print that many decimals (decimal
// comma included); any other value prints the value truncated toward zero.
// The unit text follows directly when with_unit is exactly 1.
CBasicStr<char16_t> FormatTemp(const UserPrefs_t& prefs, float celsius, uint8_t with_unit,
                               int32_t decimals);
// FormatTemp without the unit, as ASCII bytes into room for
// kTempTextBytes, without a terminator; returns the count.
inline constexpr int32_t kTempTextBytes = 64;
int32_t FormatTempNoUnit(float celsius, int32_t decimals, const UserPrefs_t& prefs, char* text);
// FormatTemp of the stored value; decimals 1 stays 1, any other becomes 0.
CBasicStr<char16_t> FormatTempRecord(const UserPrefs_t& prefs, const TempValue_t& value,
                                     uint8_t with_unit, int32_t decimals);

// A difference: in Fahrenheit TempDiffCToF; in Celsius decimals 1 prints one
// decimal, otherwise the value held within -127.9 .. 127.9 and rounded half
// away from zero.  The unit as in FormatTemp.
CBasicStr<char16_t> FormatTempDiff(const UserPrefs_t& prefs, float difference, uint8_t with_unit,
                                   int32_t decimals);

// Message 46 ("°C") for unit 0, message 47 ("°F") for any other unit.
CBasicStr<char16_t> GetTempUnitText(const UserPrefs_t& prefs);
