// The optimised-start records of /FLASH/OptStartup.dat: read at start on the
// main unit and handed to the indoor-type points (type 9) by identifier.
#pragma once

#include <cstdint>

class CMiraPoint;

// One point's record: two tables of 30 bytes, cooling then heating.
inline constexpr int32_t kOptStartRecordSize = 60;

// Hands a record to a type-9 point.  The indoor-type kinds install it;
// without one the records are read and dropped.
using OptStartRecordTaker = void (*)(CMiraPoint* point,
                                     const uint8_t (&record)[kOptStartRecordSize]);
// Hook (a lower layer calling a higher one): the kind registry installs it.
void SetOptStartRecordTaker(OptStartRecordTaker taker);
