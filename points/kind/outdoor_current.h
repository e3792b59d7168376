// The measured current of an outdoor unit (amperes), which the outdoor unit
// point keeps for the virtual pulse points.  The outdoor unit kind lives
// with the air-conditioner network points; it installs its reader here, so
// the virtual pulse point reads the current without knowing the kind.
// Without a reader no current can be had.
#pragma once

#include "points/core/mira_point.h"

// Copies the unit's current under the unit's lock; false when the point has
// none.
using OutdoorCurrentReader = bool (*)(CMiraPoint& unit, float& current);

// Hook (a lower layer calling a higher one): the kind registry installs it.
// Null: no reader.
void SetOutdoorCurrentReader(OutdoorCurrentReader reader);
bool ReadOutdoorCurrent(CMiraPoint& unit, float& current);
