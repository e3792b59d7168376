// What the history texts ask of the display formatting: dates and times,
// decimal, hexadecimal and unsigned numbers, temperatures and temperature
// differences, and the names of hot-water equipment slots, as a user's
// display preferences show them.  Hook (a lower layer calls a higher one):
// the formatting belongs to the application, which installs its functions
// at start; until it does, these texts are empty.
#pragma once

#include <cstdint>

#include "foundation/messages/user_prefs.h"
#include "foundation/strings/basic_str.h"
#include "foundation/time/temp_value.h"
#include "foundation/time/utl_date.h"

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
    // Celsius (any other value truncates), whole degrees in Fahrenheit; the
    // unit text follows when with_unit is 1.
    CBasicStr<char16_t> (*format_temp)(const UserPrefs_t& prefs, float celsius, uint8_t with_unit,
                                       int32_t decimals) = nullptr;
    // The value rounded half away from zero at the last of 0..3 decimals
    // (any other count taken as 3), with the preferences' decimal comma.
    CBasicStr<char16_t> (*format_decimal_float)(const UserPrefs_t& prefs, int32_t decimals,
                                                float value) = nullptr;
    // format_temp of a stored temperature; decimals 1 stays 1, any other 0.
    CBasicStr<char16_t> (*format_temp_record)(const UserPrefs_t& prefs, const TempValue_t& value,
                                              uint8_t with_unit, int32_t decimals) = nullptr;
    // A Celsius difference in the preferences' unit.
    CBasicStr<char16_t> (*format_temp_diff)(const UserPrefs_t& prefs, float difference,
                                            uint8_t with_unit, int32_t decimals) = nullptr;
    // The unit text of the preferences' temperature unit.
    CBasicStr<char16_t> (*get_temp_unit_text)(const UserPrefs_t& prefs) = nullptr;
    // A calendar date in the preferences' date order, separated by "/".
    CBasicStr<char16_t> (*format_utl_date)(const CUtlDate& date,
                                           const UserPrefs_t& prefs) = nullptr;
    // hour:minute, on the 12-hour clock when the preferences ask for it.
    CBasicStr<char16_t> (*format_hour_minute)(int32_t hour, int32_t minute,
                                              const UserPrefs_t& prefs) = nullptr;
    // The name of the hot-water equipment slot of a kind and index.
    CBasicStr<char16_t> (*format_hws_equip_name)(int32_t kind, int32_t index,
                                                 const UserPrefs_t& prefs) = nullptr;
    // Lower-case hexadecimal of the 32-bit value, without prefix.
    CBasicStr<char16_t> (*format_hex)(int32_t value) = nullptr;
    // The 32-bit value as unsigned decimal.
    CBasicStr<char16_t> (*format_unsigned)(int32_t value) = nullptr;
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
CBasicStr<char16_t> HistoryFormatDecimalFloat(const UserPrefs_t& prefs, int32_t decimals,
                                              float value);
CBasicStr<char16_t> HistoryFormatTempRecord(const UserPrefs_t& prefs, const TempValue_t& value,
                                            uint8_t with_unit, int32_t decimals);
CBasicStr<char16_t> HistoryFormatTempDiff(const UserPrefs_t& prefs, float difference,
                                          uint8_t with_unit, int32_t decimals);
CBasicStr<char16_t> HistoryGetTempUnitText(const UserPrefs_t& prefs);
CBasicStr<char16_t> HistoryFormatUtlDate(const CUtlDate& date, const UserPrefs_t& prefs);
CBasicStr<char16_t> HistoryFormatHourMinute(int32_t hour, int32_t minute, const UserPrefs_t& prefs);
CBasicStr<char16_t> HistoryFormatHwsEquipName(int32_t kind, int32_t index,
                                              const UserPrefs_t& prefs);
CBasicStr<char16_t> HistoryFormatHex(int32_t value);
CBasicStr<char16_t> HistoryFormatUnsigned(int32_t value);
