/*
 * Keeps a day of minute values, with positions counted back from the table's day_end. The
 * functions hold no lock or state of their own. A caller tests the time with IsOutsideTableDay,
 * resets the table if needed and then writes, since an index is exact only within the table's day.
 */
#include "points/network/outer/xr_outer_day_table.h"

#include <algorithm>
#include <iterator>

#include "foundation/time/utl_time.h"

namespace {

constexpr int32_t kNoRecord = 3;
constexpr int32_t kNewDayHour = 22;

// hour:minute of the date `days` after the time's date.
int32_t AtDate(int32_t time, int32_t days, int32_t hour, int32_t minute) {
    const CUtlTime local(time);
    CUtlTime moment;
    // The day can come out as 0 or 32, so Set has to carry it into the neighbouring month.
    moment.Set(local.GetYear(), local.GetMonth(), local.GetDay() + days, hour, minute);
    return moment.GetSeconds();
}

}  // namespace

bool IsOutsideTableDay(const XrOuterDayTable_t& table, int32_t time) {
    return time > table.day_end || time < AtDate(table.day_end, -1, kNewDayHour, 0);
}

void ResetDayTable(XrOuterDayTable_t& table, int32_t time) {
    std::fill(std::begin(table.minutes), std::end(table.minutes), kNoRecord);
    const int32_t days = CUtlTime(time).GetHour() >= kNewDayHour ? 1 : 0;
    table.day_end = AtDate(time, days, 21, 59);
    table.last_index = 0;
}

int32_t DayTableIndex(const XrOuterDayTable_t& table, int32_t time) {
    // For 22:05 the day end is 1434 minutes away, which gives index 5.
    const int64_t index = (kDayMinutes - 1) - (int64_t{table.day_end} - time) / 60;
    return static_cast<int32_t>(std::clamp<int64_t>(index, 0, kDayMinutes - 1));
}

void WriteDayTableMinute(XrOuterDayTable_t& table, int32_t time, int32_t value) {
    const int32_t index = DayTableIndex(table, time);
    const int32_t last = std::clamp(table.last_index, 0, kDayMinutes - 1);
    // With last 10 and index 14, minutes 11 to 13 repeat minute 10. After a reset minute 0 holds
    // 3, so the gap stays without record.
    for (int32_t k = last + 1; k < index; ++k) {
        table.minutes[k] = table.minutes[last];
    }
    table.minutes[index] = value;
    table.last_index = index;
}
