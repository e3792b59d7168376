/*
 * Routes the formatting requests of the history texts through one file-wide table of function
 * pointers, so this layer needs no link to the code that does the formatting.
 * SetHistoryFormatQueries merges a caller's table into it entry by entry, and
 * ResetHistoryFormatQueries empties it. Each HistoryFormat wrapper hands its own entry and
 * arguments to Call, which answers with an empty string while the entry is null. The table has no
 * lock, so it must be filled before other threads use the wrappers.
 */
#include "history/format_queries.h"

namespace {

// Holds copies of the pointers, so the table a caller passes in need not outlive the installation.
HistoryFormatQueries_t g_formats;

// Both parameters share Fn, so an entry only fits a slot of exactly the same signature.
template <class Fn>
void Take(Fn& slot, Fn installed) {
    if (installed != nullptr) {
        slot = installed;
    }
}

// The installed function's text, or an empty one before the installation.
template <class Fn, class... Args>
CBasicStr<char16_t> Call(Fn fn, const Args&... args) {
    return fn != nullptr ? fn(args...) : CBasicStr<char16_t>();
}

}  // namespace

// A new member of HistoryFormatQueries_t needs its own Take line here; without it the slot stays
// null and its wrapper keeps returning an empty text.
void SetHistoryFormatQueries(const HistoryFormatQueries_t& queries) {
    // The row builder's date and time cells.
    Take(g_formats.format_date, queries.format_date);
    Take(g_formats.format_time, queries.format_time);
    // The event texts.
    Take(g_formats.format_date_time_of, queries.format_date_time_of);
    Take(g_formats.format_temp, queries.format_temp);
    Take(g_formats.format_decimal_float, queries.format_decimal_float);
    Take(g_formats.format_temp_record, queries.format_temp_record);
    // Same signature as format_temp, so the compiler would not notice the two being exchanged.
    Take(g_formats.format_temp_diff, queries.format_temp_diff);
    Take(g_formats.get_temp_unit_text, queries.get_temp_unit_text);
    Take(g_formats.format_utl_date, queries.format_utl_date);
    Take(g_formats.format_hour_minute, queries.format_hour_minute);
    Take(g_formats.format_hws_equip_name, queries.format_hws_equip_name);
    Take(g_formats.format_hex, queries.format_hex);
    Take(g_formats.format_unsigned, queries.format_unsigned);
}

void ResetHistoryFormatQueries() {
    // Assigning a fresh table clears the slots, which SetHistoryFormatQueries cannot do because it
    // reads null as "keep".
    g_formats = HistoryFormatQueries_t();
}

CBasicStr<char16_t> HistoryFormatDate(int32_t year, int32_t month, int32_t day,
                                      const UserPrefs_t& prefs, int32_t mode) {
    return Call(g_formats.format_date, year, month, day, prefs, mode);
}

CBasicStr<char16_t> HistoryFormatTime(int32_t mode, int32_t hour, int32_t minute, int32_t second,
                                      const UserPrefs_t& prefs) {
    // The mode comes first here but last for the date; it is an int32_t like the hour, so a wrong
    // order would still compile.
    return Call(g_formats.format_time, mode, hour, minute, second, prefs);
}

CBasicStr<char16_t> HistoryFormatDateTimeOf(int32_t time, const UserPrefs_t& prefs) {
    return Call(g_formats.format_date_time_of, time, prefs);
}

CBasicStr<char16_t> HistoryFormatTemp(const UserPrefs_t& prefs, float celsius, uint8_t with_unit,
                                      int32_t decimals) {
    return Call(g_formats.format_temp, prefs, celsius, with_unit, decimals);
}

CBasicStr<char16_t> HistoryFormatDecimalFloat(const UserPrefs_t& prefs, int32_t decimals,
                                              float value) {
    // The decimals go before the value; swapped, the two would convert into each other silently.
    return Call(g_formats.format_decimal_float, prefs, decimals, value);
}

CBasicStr<char16_t> HistoryFormatTempRecord(const UserPrefs_t& prefs, const TempValue_t& value,
                                            uint8_t with_unit, int32_t decimals) {
    return Call(g_formats.format_temp_record, prefs, value, with_unit, decimals);
}

CBasicStr<char16_t> HistoryFormatTempDiff(const UserPrefs_t& prefs, float difference,
                                          uint8_t with_unit, int32_t decimals) {
    return Call(g_formats.format_temp_diff, prefs, difference, with_unit, decimals);
}

CBasicStr<char16_t> HistoryGetTempUnitText(const UserPrefs_t& prefs) {
    return Call(g_formats.get_temp_unit_text, prefs);
}

CBasicStr<char16_t> HistoryFormatUtlDate(const CUtlDate& date, const UserPrefs_t& prefs) {
    return Call(g_formats.format_utl_date, date, prefs);
}

CBasicStr<char16_t> HistoryFormatHourMinute(int32_t hour, int32_t minute,
                                            const UserPrefs_t& prefs) {
    return Call(g_formats.format_hour_minute, hour, minute, prefs);
}

CBasicStr<char16_t> HistoryFormatHwsEquipName(int32_t kind, int32_t index,
                                              const UserPrefs_t& prefs) {
    return Call(g_formats.format_hws_equip_name, kind, index, prefs);
}

CBasicStr<char16_t> HistoryFormatHex(int32_t value) {
    return Call(g_formats.format_hex, value);
}

CBasicStr<char16_t> HistoryFormatUnsigned(int32_t value) {
    // The parameter is signed but stands for its 32 bits: by the entry's contract -1 reads
    // 4294967295.
    return Call(g_formats.format_unsigned, value);
}
