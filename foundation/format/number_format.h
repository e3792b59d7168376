// Whole and decimal numbers as display text, with the decimal comma of a
// user's preferences.
#pragma once

#include <cstdint>

#include "foundation/messages/user_prefs.h"
#include "foundation/strings/basic_str.h"

// Lower-case hexadecimal without prefix or leading zeros; a negative value
// prints its 32-bit two's complement (-1 gives ffffffff).
CBasicStr<char16_t> FormatHex(int32_t value);

// The value as unsigned 32-bit decimal (-1 gives 4294967295).
CBasicStr<char16_t> FormatUnsigned(int32_t value);

// The value rounded half away from zero at the last of 0..3 decimals (any
// other count is taken as 3), with a decimal comma when preference value 4
// is exactly 1.  A value whose scaled form leaves the 64-bit range prints
// that range's end; one that is not a number prints as 0.
CBasicStr<char16_t> FormatDecimal(const UserPrefs_t& prefs, int32_t decimals, double value);
CBasicStr<char16_t> FormatDecimalFloat(const UserPrefs_t& prefs, int32_t decimals, float value);
// The same text as ASCII bytes into room for kDecimalTextBytes, without a
// terminator; returns the count.
inline constexpr int32_t kDecimalTextBytes = 64;
int32_t FormatDecimalBytes(const UserPrefs_t& prefs, int32_t decimals, double value, char* text);
