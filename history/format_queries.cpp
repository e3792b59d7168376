#include "history/format_queries.h"

namespace {

HistoryFormatQueries_t g_formats;

}  // namespace

void SetHistoryFormatQueries(const HistoryFormatQueries_t& queries) {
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
