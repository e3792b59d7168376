#include "history/format_queries.h"

#include <utility>

namespace {

HistoryFormatQueries_t g_formats;

// The installed function's text, or an empty text before one is installed.
template <class Function, class... Args>
CBasicStr<char16_t> Call(Function function, Args&&... args) {
    if (function == nullptr) {
        return CBasicStr<char16_t>();
    }
    return function(std::forward<Args>(args)...);
}

template <class Function>
void Keep(Function& installed, Function offered) {
    if (offered != nullptr) {
        installed = offered;
    }
}

}  // namespace

void SetHistoryFormatQueries(const HistoryFormatQueries_t& queries) {
    Keep(g_formats.format_date_time_of, queries.format_date_time_of);
    Keep(g_formats.format_temp, queries.format_temp);
    Keep(g_formats.format_utl_date, queries.format_utl_date);
    Keep(g_formats.format_hour_minute, queries.format_hour_minute);
    Keep(g_formats.format_hws_equip_name, queries.format_hws_equip_name);
    Keep(g_formats.format_hex, queries.format_hex);
    Keep(g_formats.format_unsigned, queries.format_unsigned);
}

void ResetHistoryFormatQueries() {
    g_formats = HistoryFormatQueries_t();
}

CBasicStr<char16_t> HistoryFormatDateTimeOf(int32_t time, const UserPrefs_t& prefs) {
    return Call(g_formats.format_date_time_of, time, prefs);
}

CBasicStr<char16_t> HistoryFormatTemp(const UserPrefs_t& prefs, float celsius, uint8_t with_unit,
                                      int32_t decimals) {
    return Call(g_formats.format_temp, prefs, celsius, with_unit, decimals);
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
    return Call(g_formats.format_unsigned, value);
}
