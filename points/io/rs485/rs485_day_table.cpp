/*
 * Works out which table day a time belongs to and which minute of it, and writes minutes with the
 * gaps filled.
 */
#include "points/io/rs485/rs485_day_table.h"

#include <algorithm>

#include "foundation/time/utl_date.h"
#include "foundation/time/utl_time.h"

namespace {

constexpr int32_t kDayStartHour = 22;
constexpr int32_t kDayEndHour = 21;
constexpr int32_t kDayEndMinute = 59;

}  // namespace

bool IsOutsideTableDay(int32_t day_end, int32_t t) {
    if (t > day_end) {
        return true;
    }
    CUtlTime start;
    // A day end of May 10, 21:59 gives a start of May 9, 22:00.
    CUtlDate(CUtlTime(day_end)).SubDays(1).ToTime(kDayStartHour, 0, start);
    return t < start.GetSeconds();
}

int32_t TableDayEndOf(int32_t t) {
    const CUtlTime time(t);
    CUtlDate date(time);
    if (time.GetHour() >= kDayStartHour) {
        date = date.AddDays(1);
    }
    CUtlTime end;
    date.ToTime(kDayEndHour, kDayEndMinute, end);
    return end.GetSeconds();
}

int32_t TableMinuteIndex(int32_t day_end, int32_t t) {
    // Wider: a day end read from the file may lie anywhere in 32 bits.
    const int64_t before_end = (int64_t{day_end} - t) / 60;
    return static_cast<int32_t>(
        std::clamp<int64_t>(kDayMinutes - 1 - before_end, 0, kDayMinutes - 1));
}

void WriteTableMinute(RS485DayTable_t& table, int32_t index, int32_t value) {
    const int32_t last = std::clamp(table.last_index, 0, kDayMinutes - 1);
    // With 720 written last and index 725, minutes 721 to 724 repeat 720. Nothing is filled when
    // the index is not beyond the next minute.
    for (int32_t m = last + 1; m < index; ++m) {
        table.minutes[m] = table.minutes[last];
    }
    table.minutes[index] = value;
    table.last_index = index;
}
