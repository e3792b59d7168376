// What the constructors of the network kinds' Local forms set in the common
// record before the loader replaces it: equipment type 1, the two report
// settings 0.
#pragma once

#include "points/core/pcom.h"

inline void SetXrLocalDefaults(PCom_t& pcom) {
    pcom.equipment_type = 1;
    pcom.ba_report_setting = 0;
    pcom.ba_malfunc_setting = 0;
}
