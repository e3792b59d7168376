// The over-running watch of the on/off kinds.  With an over-running
// setting other than 0 (the second value of "Lim"), an on starts the
// point's over-running timer unless the over-running bit (64) is set
// already, and an off stops it and clears the bit.  When the timer fires
// the point is over-running (CMiraPoint::OnOverRunningTimer).
#pragma once

#include <cstdint>

class CMiraPoint;

// After a change of the point's on/off state.
void WatchOverRunning(CMiraPoint& point, int32_t setting, int32_t& timer, int32_t state);
