// The clock of the input/output points: the "now" of their daily-data and
// pulse-entry checks after loading, of the longest-run stamps and of the
// proxy messages they make.  The system clock unless a test sets another.
#pragma once

#include <cstdint>

// Seconds since 1970-01-01 UTC.
using PointClock = int32_t (*)();

// Test seam: the tests set a clock of their own.  Null puts the system
// clock back.
void SetPointClock(PointClock clock);

int32_t PointNow();
