/*
 * Forwards the history's number and temperature formatting to functions installed at run time.
 * Each wrapper passes its arguments unchanged through Call to one pointer of a shared table, so
 * installation must come before the first text that needs a number.
 */
#include "history/formatters/temperature_formats.h"

namespace {

// Shared by all wrappers without a lock, so replace it only while no other thread is formatting.
HistoryTempFormats_t g_formats;

// The installed function's text, or an empty one before the installation.
template <class Fn, class... Args>
CBasicStr<char16_t> Call(Fn fn, const Args&... args) {
    // The null check is made on each call, so a partly filled table gives empty texts only for its
    // missing functions.
    return fn != nullptr ? fn(args...) : CBasicStr<char16_t>();
}

}  // namespace

void SetHistoryTempFormats(const HistoryTempFormats_t& formats) {
    g_formats = formats;
}

void ResetHistoryTempFormats() {
    // A default table makes the wrappers return empty texts again.
    g_formats = HistoryTempFormats_t();
}

CBasicStr<char16_t> HistoryFormatDecimalFloat(const UserPrefs_t& prefs, int32_t decimals,
                                              float value) {
    return Call(g_formats.format_decimal_float, prefs, decimals, value);
}

CBasicStr<char16_t> HistoryFormatTemp(const UserPrefs_t& prefs, float celsius, uint8_t with_unit,
                                      int32_t decimals) {
    return Call(g_formats.format_temp, prefs, celsius, with_unit, decimals);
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
