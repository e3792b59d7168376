// The lighting point's own section in its record: its saved state
// ("NLightS"), a block of version 0.
#pragma once

#include <cstdint>

#include "points/kind/point_record.h"

// The lighting point's saved state ("NLightS").
struct NLightState_t {
    int32_t switch_present = 0;
    int32_t on = 0;
    int32_t value_present = 0;
    int32_t dimming_value = 0;

    bool operator==(const NLightState_t&) const = default;
};

inline constexpr LineStep kNLightSSteps[] = {
    TB_STEP(NLightState_t, switch_present, kInt32, 0),
    TB_STEP(NLightState_t, on, kInt32, 0),
    TB_STEP(NLightState_t, value_present, kInt32, 0),
    TB_STEP(NLightState_t, dimming_value, kInt32, 0),
};
IO_SECTION(kNLightS, NLightState_t, "NLightS", kNLightSSteps);
