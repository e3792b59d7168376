// The small readers of an energy-data dump's texts: the value texts of a row
// (its time stamp: foundation/time/stamp_reader.h), and the local-hour
// comparison with which the row fetchers keep one row per clock hour.
#pragma once

#include <cstdint>

#include "platform/time_zone.h"

// 1 when the text is exactly "true", else 0.
int32_t IsTrueText(const char* text);

// How much of a value text its number took: all of it (white space after
// it aside), the part before a decimal comma and a digit ("22,5"), or any
// other part, none included ("\"0\"", "12.5" read as an integer).  The
// readers below set it only when the text was not read in full, and only
// after the usual text (plain digits) failed their quick reading, so the
// usual rows pay nothing for it.
enum class ValueRead : uint8_t { kInFull, kUpToDecimalComma, kInPart };

// The text's decimal value read the run-time library's way (leading white
// space, an optional sign, digits up to the first other character; 0 when
// no digit follows); a value beyond the 32-bit range gives INT32_MAX or
// INT32_MIN.
int32_t TextToInt(const char* text, ValueRead* read = nullptr);

// The text's floating-point value read the run-time library's way.  A value
// that is not a finite number reads as 0; TextToFloat holds a finite value
// beyond the float range at the largest float of its sign.  Reading stops at
// a decimal comma ("22,5" reads as 22).
double TextToDouble(const char* text, ValueRead* read = nullptr);
float TextToFloat(const char* text, ValueRead* read = nullptr);

// True when year, month, day and hour of the two local times are equal.
inline bool IsSameLocalHour(const platform::CalendarFields& a, const platform::CalendarFields& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour;
}

// The local year, month, day and hour that no real moment has: where the
// comparison of the first row starts.
inline constexpr platform::CalendarFields kNoLocalHour{0, 0, 0, 0, 0, 0, 0, 0, 0};
