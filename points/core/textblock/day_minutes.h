// The per-minute part of the day tables that kinds keep in their records:
// the last index, the day end and the 1,440 minutes.  A minute that repeats
// the minute before is written as an empty line; on reading, a 0 after
// minute 0 (an empty line reads 0) takes the value of the minute before, so
// a real 0 after another value cannot be carried.  The kinds' sections
// read and write their tables' fields with these (SectionFields).
#pragma once

#include <cstdint>

class CUtlFFSStream;

inline constexpr int32_t kDayMinutes = 1440;

// The last index and the day end; false, at once, for a last index outside
// 0..1439: it points into the minutes.
bool ReadDayHead(int32_t& last_index, int32_t& day_end, CUtlFFSStream& stream);
void ReadDayMinutes(int32_t (&minutes)[kDayMinutes], CUtlFFSStream& stream);

// Each 1, or 0 at the first line that could not be written.
int32_t WriteDayHead(int32_t last_index, int32_t day_end, CUtlFFSStream& stream);
int32_t WriteDayMinutes(const int32_t (&minutes)[kDayMinutes], CUtlFFSStream& stream);
