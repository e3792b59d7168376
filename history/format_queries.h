// What the history texts ask of the display formatting: a date and time, and
// a temperature, as a user's display preferences show them.  The formatting
// belongs to the application, which installs its functions at start; until
// it does, these texts are empty.
#pragma once

#include <cstdint>

#include "foundation/messages/user_prefs.h"
#include "foundation/strings/basic_str.h"

struct HistoryFormatQueries_t {
    // ---- The row builder's date and time cells ----
    // FormatDate of the display formatting: year, month and day in the
    // preferences' date order, by the formatting's mode (0 separated).
    CBasicStr<char16_t> (*format_date)(int32_t year, int32_t month, int32_t day,
                                       const UserPrefs_t& prefs, int32_t mode) = nullptr;
    // FormatTime of the display formatting: hour, minute and second by the
    // formatting's mode (2: without seconds, the 12-hour mark after a blank).
    CBasicStr<char16_t> (*format_time)(int32_t mode, int32_t hour, int32_t minute, int32_t second,
                                       const UserPrefs_t& prefs) = nullptr;

    // ---- The event texts ----
    // The date, a blank and the time with seconds of a time in seconds since
    // 1970-01-01 UTC, in the settings file's zone.
    CBasicStr<char16_t> (*format_date_time_of)(int32_t time, const UserPrefs_t& prefs) = nullptr;
    // A Celsius temperature in the preferences' unit; decimals 1 or 2 in
    // Celsius, whole degrees in Fahrenheit; the unit text follows when
    // with_unit is 1.
    CBasicStr<char16_t> (*format_temp)(const UserPrefs_t& prefs, float celsius, uint8_t with_unit,
                                       int32_t decimals) = nullptr;
};

// Installs the formatting's functions; a null entry keeps the current one.
// Called at start, before any worker runs.
void SetHistoryFormatQueries(const HistoryFormatQueries_t& queries);
// Drops every installed function (tests).
void ResetHistoryFormatQueries();

CBasicStr<char16_t> HistoryFormatDate(int32_t year, int32_t month, int32_t day,
                                      const UserPrefs_t& prefs, int32_t mode);
CBasicStr<char16_t> HistoryFormatTime(int32_t mode, int32_t hour, int32_t minute, int32_t second,
                                      const UserPrefs_t& prefs);

CBasicStr<char16_t> HistoryFormatDateTimeOf(int32_t time, const UserPrefs_t& prefs);
CBasicStr<char16_t> HistoryFormatTemp(const UserPrefs_t& prefs, float celsius, uint8_t with_unit,
                                      int32_t decimals);
