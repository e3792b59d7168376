// The fixed capability and display records of the ventilation units
// (ventilator, desiccant ventilator), which have no temperature control:
// flags and option 1 are 0, the set-point step 0.1, the set-point range
// 32.0, 16.0, 32.0, 16.0, no airflow direction, no setback, no polled value
// 18 and no set-point-limit port; the unit gives whether it is inhibited,
// its RKK mask, its fan-step capability and its warning-pair flag.
#pragma once

#include <cstdint>

#include "points/network/inner/inner_unit_records.h"

XrInnerCaps_t MakeXrVentCaps(int32_t inhibited, int32_t rkk_mask, int32_t fan_cap,
                             int32_t warning_pair);

// The display record of those capabilities: when the point is not operable
// the flags, option 1, RKK mask, direction and fan-step capabilities and the
// two bytes 33 and 34 become 0; during an emergency stop byte 33 becomes 0.
// No limit is on and the range is not narrowed.
XrInnerDisplay_t MakeXrVentDisplay(const XrInnerCaps_t& caps, bool operable, bool emg_stop);
