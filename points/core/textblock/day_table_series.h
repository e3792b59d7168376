// The per-minute day tables ("ChikuT" of the outdoor unit, "RS485ChikuT"
// of the RS485 device point) and the defrost schedule ("DefrostP").  In a
// day table a minute that repeats the minute before is written as an empty
// line; on reading, a 0 after minute 0 (an empty line reads 0) takes the
// value of the minute before, so a real 0 after another value cannot be
// carried.  Each is a block of version 0; results as for the record
// sections (point_sections.h).
#pragma once

#include <cstdint>

#include "points/core/textblock/series_records.h"

class CUtlFFSStream;

// The last index, the day end and the 1,440 minutes.  The loader refuses (0)
// a last index outside 0..1439, at once: it points into the minutes.
int32_t SaveChikuTBlock(CUtlFFSStream& stream, const XrOuterDayTable_t& table);
int32_t LoadChikuTBlock(CUtlFFSStream& stream, XrOuterDayTable_t& table);
int32_t ReadChikuTFields(XrOuterDayTable_t& table, CUtlFFSStream& stream);

// The same, then the hourly mode and the 24 hourly values.
int32_t SaveRS485ChikuTBlock(const RS485DayTable_t& table, CUtlFFSStream& stream);
int32_t LoadRS485ChikuTBlock(CUtlFFSStream& stream, RS485DayTable_t& table);
int32_t ReadRS485ChikuTFields(RS485DayTable_t& table, CUtlFFSStream& stream);

// The first int, the window count and the windows {start, length}.  The
// writer writes 6 windows; the reader takes the count as unsigned and reads
// at most 6 (a negative count reads 6), leaving the others as they were.
int32_t SaveDefrostPBlock(const DefrostP_t& table, CUtlFFSStream& stream);
int32_t LoadDefrostPBlock(CUtlFFSStream& stream, DefrostP_t& table);
int32_t ReadDefrostPFields(DefrostP_t& table, CUtlFFSStream& stream);
