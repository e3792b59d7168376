// The per-minute day table of the RS485 device point.  A table day runs
// from 22:00 of the day before the table's date to 21:59 of its date
// (local time); minute 0 is 22:00.  The hourly entries start at the hour
// from 22:00 as well.
#pragma once

#include <cstdint>

#include "points/io/rs485/rs485_sections.h"

// Whether t lies outside the table day that ends at day_end: after it, or
// before 22:00 of the day before the day end's date.
bool IsOutsideTableDay(int32_t day_end, int32_t t);

// 21:59:00 of t's date, or of the next date when t's hour is 22 or 23.
int32_t TableDayEndOf(int32_t t);

// The minute of t in the table day that ends at day_end:
// 1439 - (day_end - t) / 60 (truncated), kept within 0..1439.
int32_t TableMinuteIndex(int32_t day_end, int32_t t);

// The entry of the hour that begins at hour h (0..23).
inline int32_t TableHourIndex(int32_t hour) {
    return (hour + 2) % 24;
}

// Writes the minute at the index: the minutes after the last written one
// and before the index take the last written minute's value; then the
// index is the last written.  Both indexes lie in 0..1439.
void WriteTableMinute(RS485DayTable_t& table, int32_t index, int32_t value);
