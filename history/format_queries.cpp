#include "history/format_queries.h"

namespace {

HistoryFormatQueries_t g_formats;

// The row builder's entries of an installation.
void TakeRowFormats(const HistoryFormatQueries_t& queries) {
    if (queries.format_date != nullptr) {
        g_formats.format_date = queries.format_date;
    }
    if (queries.format_time != nullptr) {
        g_formats.format_time = queries.format_time;
    }
}

}  // namespace

void SetHistoryFormatQueries(const HistoryFormatQueries_t& queries) {
    TakeRowFormats(queries);
    if (queries.format_date_time_of != nullptr) {
        g_formats.format_date_time_of = queries.format_date_time_of;
    }
    if (queries.format_temp != nullptr) {
        g_formats.format_temp = queries.format_temp;
    }
}

void ResetHistoryFormatQueries() {
    g_formats = HistoryFormatQueries_t();
}

CBasicStr<char16_t> HistoryFormatDate(int32_t year, int32_t month, int32_t day,
                                      const UserPrefs_t& prefs, int32_t mode) {
    if (g_formats.format_date == nullptr) {
        return CBasicStr<char16_t>();
    }
    return g_formats.format_date(year, month, day, prefs, mode);
}

CBasicStr<char16_t> HistoryFormatTime(int32_t mode, int32_t hour, int32_t minute, int32_t second,
                                      const UserPrefs_t& prefs) {
    if (g_formats.format_time == nullptr) {
        return CBasicStr<char16_t>();
    }
    return g_formats.format_time(mode, hour, minute, second, prefs);
}

CBasicStr<char16_t> HistoryFormatDateTimeOf(int32_t time, const UserPrefs_t& prefs) {
    if (g_formats.format_date_time_of == nullptr) {
        return CBasicStr<char16_t>();
    }
    return g_formats.format_date_time_of(time, prefs);
}

CBasicStr<char16_t> HistoryFormatTemp(const UserPrefs_t& prefs, float celsius, uint8_t with_unit,
                                      int32_t decimals) {
    if (g_formats.format_temp == nullptr) {
        return CBasicStr<char16_t>();
    }
    return g_formats.format_temp(prefs, celsius, with_unit, decimals);
}
