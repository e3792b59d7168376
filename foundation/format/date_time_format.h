// Dates and times as display text by a user's preferences: date order
// (value 1), 12-hour clock (value 2) and the separators of the language.
// Times are seconds since 1970-01-01 UTC, broken down in the settings file's
// zone (CUtlTime) by each function itself.
#pragma once

#include <cstdint>

#include "foundation/messages/user_prefs.h"
#include "foundation/strings/basic_str.h"
#include "foundation/time/utl_date.h"

// Year, month and day zero-padded to 4, 2 and 2 digits, joined by message 50
// ("/"; nothing in mode 1) in the date order:
//   mode 0 DD/MM/YYYY, MM/DD/YYYY, YYYY/MM/DD; mode 1 the same unseparated;
//   modes 2 and 3 MM/YYYY, MM/YYYY, YYYY/MM; mode 4 DD/MM, MM/DD, MM/DD.
// Any other mode or date order gives an empty text.
CBasicStr<char16_t> FormatDate(int32_t year, int32_t month, int32_t day, const UserPrefs_t& prefs,
                               int32_t mode);

// Hour, minute and second zero-padded to two digits and joined by message 49
// (":"): mode 0 with seconds, mode 1 and above without, a negative mode an
// empty text.  With the 12-hour clock the hour is taken to 1..12 and message
// 3950 ("AM") or 3951 ("PM") follows directly, in mode 2 after a blank
// (message 382 of the system default user's language).
CBasicStr<char16_t> FormatTime(int32_t mode, int32_t hour, int32_t minute, int32_t second,
                               const UserPrefs_t& prefs);

CBasicStr<char16_t> FormatDateOf(int32_t time, const UserPrefs_t& prefs);         // mode 0
CBasicStr<char16_t> FormatDateCompactOf(int32_t time, const UserPrefs_t& prefs);  // mode 1
CBasicStr<char16_t> FormatUtlDate(const CUtlDate& date, const UserPrefs_t& prefs);
// The date, message 382, the time with seconds.
CBasicStr<char16_t> FormatDateTimeOf(int32_t time, const UserPrefs_t& prefs);
CBasicStr<char16_t> FormatTimeOf(int32_t time, const UserPrefs_t& prefs);  // mode 1
CBasicStr<char16_t> FormatHourMinute(int32_t hour, int32_t minute, const UserPrefs_t& prefs);
CBasicStr<char16_t> FormatTimeSpacedOf(int32_t time, const UserPrefs_t& prefs);  // mode 2

// One field of the local broken-down time: the full year, month 1..12, day
// 1..31, hour 0..23, minute 0..59.
int32_t LocalYearOf(int32_t time);
int32_t LocalMonthOf(int32_t time);
int32_t LocalDayOf(int32_t time);
int32_t LocalHourOf(int32_t time);
int32_t LocalMinuteOf(int32_t time);
