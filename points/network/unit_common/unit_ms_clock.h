// The framework's millisecond clock as the indoor-type units read it: the
// time of the last executed on/off, against which the setback decides
// whether a change was commanded.  A monotonic clock unless a test sets
// another.
#pragma once

#include <cstdint>

using XrMsClock = int64_t (*)();

// Test seam: the tests set a clock of their own.  Null puts the monotonic
// clock back.
void SetXrMsClock(XrMsClock clock);

int64_t XrNowMs();
