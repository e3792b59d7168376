// The showcase's own sections in its record: its settings ("ShowcaseP")
// and its temperature watch ("ShowcaseAiWatchP"), each a block of version 0.
#pragma once

#include <cstdint>

#include "foundation/time/temp_value.h"
#include "points/kind/point_record.h"

// The showcase's settings ("ShowcaseP").
struct ShowcaseP_t {
    int32_t values[3] = {};
    int32_t defrost_watch = 0;
    int32_t defrost_delay = 0;
    int32_t temp_watch = 0;

    bool operator==(const ShowcaseP_t&) const = default;
};

// The showcase's temperature watch, in memory order (the section holds the
// high then the low switch, limit and delay).
struct ShowcaseAiWatchP_t {
    int32_t high_switch = 0;
    int32_t low_switch = 0;
    int32_t high_delay = 0;
    int32_t low_delay = 0;
    TempValue_t high_limit;
    TempValue_t low_limit;

    bool operator==(const ShowcaseAiWatchP_t&) const = default;
};

inline constexpr LineStep kShowcasePSteps[] = {
    TB_STEP_AT(ShowcaseP_t, values, 0, kInt32, 0),  TB_STEP_AT(ShowcaseP_t, values, 1, kInt32, 0),
    TB_STEP_AT(ShowcaseP_t, values, 2, kInt32, 0),  TB_STEP(ShowcaseP_t, defrost_watch, kInt32, 0),
    TB_STEP(ShowcaseP_t, defrost_delay, kInt32, 0), TB_STEP(ShowcaseP_t, temp_watch, kInt32, 0),
};
IO_SECTION(kShowcaseP, ShowcaseP_t, "ShowcaseP", kShowcasePSteps);

// High switch, high limit, high delay, low switch, low limit, low delay.
inline constexpr LineStep kShowcaseAiWatchPSteps[] = {
    TB_STEP(ShowcaseAiWatchP_t, high_switch, kInt32, 0),
    TB_STEP(ShowcaseAiWatchP_t, high_limit, kTemp, 0),
    TB_STEP(ShowcaseAiWatchP_t, high_delay, kInt32, 0),
    TB_STEP(ShowcaseAiWatchP_t, low_switch, kInt32, 0),
    TB_STEP(ShowcaseAiWatchP_t, low_limit, kTemp, 0),
    TB_STEP(ShowcaseAiWatchP_t, low_delay, kInt32, 0),
};
IO_SECTION(kShowcaseAiWatchP, ShowcaseAiWatchP_t, "ShowcaseAiWatchP", kShowcaseAiWatchPSteps);
