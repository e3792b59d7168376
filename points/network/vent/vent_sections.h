// The ventilator's own section in its record: the restore setting
// ("VentS"), a block of version 0.  Its record is the ventilation setting,
// which the requests carry as well (points/core/requests/unit_operation.h).
#pragma once

#include "points/core/requests/unit_operation.h"
#include "points/kind/point_record.h"

// Four ints; the reader keeps the low 8 bits of each, widened with their sign.
inline constexpr LineStep kVentSSteps[] = {
    TB_STEP(XrVentSetting_t, mode_set, kInt32Low8, 0),
    TB_STEP(XrVentSetting_t, mode, kInt32Low8, 0),
    TB_STEP(XrVentSetting_t, amount_set, kInt32Low8, 0),
    TB_STEP(XrVentSetting_t, amount, kInt32Low8, 0),
};
IO_SECTION(kVentS, XrVentSetting_t, "VentS", kVentSSteps);
