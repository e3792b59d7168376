// The outdoor unit's day table: one value a minute from 22:00 of the day
// before (index 0) to 21:59 (index 1439), 3 for a minute without record.
#pragma once

#include <cstdint>

#include "points/network/outer/outer_sections.h"

// Whether the time lies outside the table's day: after its day end or
// before 22:00 of the date before the day end's.
bool IsOutsideTableDay(const XrOuterDayTable_t& table, int32_t time);
// Every minute 3, the day end 21:59:00 of the time's date (of the next date
// from 22:00 on), the last index 0.
void ResetDayTable(XrOuterDayTable_t& table, int32_t time);
// 1439 - (day end - time) / 60, truncated; below 0 gives 0.
int32_t DayTableIndex(const XrOuterDayTable_t& table, int32_t time);
// Fills the minutes after the last index and before the time's with the
// value at the last index, writes the time's minute and makes it the last.
void WriteDayTableMinute(XrOuterDayTable_t& table, int32_t time, int32_t value);
