// The fourteen-digit time stamp of the controller's dumps, "YYYYMMDDhhmmss"
// in local standard time, read the way both exports read it.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/time_zone.h"

// The six pieces of the stamp (year 4 digits, then month, day, hour, minute
// and second 2 each) as calendar fields: year from 1900, month from 0,
// daylight saving off.  Only the first fourteen characters count.  Each piece
// is read as a decimal number of its own (leading blanks and a sign allowed,
// reading stops at the first other character, no digit reads 0); a piece
// beyond the end of the text reads 0.  Fields out of range are left as they
// are, for the conversion to carry over.
platform::CalendarFields TimeStampFields(std::string_view text);

// The fields as local standard time of the process zone into seconds since
// 1970-01-01 UTC; fields out of range carry over in the calendar way, and a
// moment outside the 32-bit seconds range gives -1.
int32_t LocalStandardSeconds(platform::CalendarFields fields);
