// The digital I/O-module points' own section in their records: the
// module's properties ("WagoDioProp"), a block of version 0.
#pragma once

#include <cstdint>

#include "points/kind/point_record.h"

// The array order is the order of the lines in the record, and the initial values are what a
// module has before a record is read.
struct WagoDioProp_t {
    int32_t values[13] = {0, 0, 0, 0, 1, 1, 1, 0, 1, 0, 0, 0, 1};

    bool operator==(const WagoDioProp_t&) const = default;
};

// One step per array element: a new element needs its own step here, or it is neither read nor
// written, and a new step changes the record's layout.
inline constexpr LineStep kWagoDioPropSteps[] = {
    TB_STEP_AT(WagoDioProp_t, values, 0, kInt32, 0),
    TB_STEP_AT(WagoDioProp_t, values, 1, kInt32, 0),
    TB_STEP_AT(WagoDioProp_t, values, 2, kInt32, 0),
    TB_STEP_AT(WagoDioProp_t, values, 3, kInt32, 0),
    TB_STEP_AT(WagoDioProp_t, values, 4, kInt32, 0),
    TB_STEP_AT(WagoDioProp_t, values, 5, kInt32, 0),
    TB_STEP_AT(WagoDioProp_t, values, 6, kInt32, 0),
    TB_STEP_AT(WagoDioProp_t, values, 7, kInt32, 0),
    TB_STEP_AT(WagoDioProp_t, values, 8, kInt32, 0),
    TB_STEP_AT(WagoDioProp_t, values, 9, kInt32, 0),
    TB_STEP_AT(WagoDioProp_t, values, 10, kInt32, 0),
    TB_STEP_AT(WagoDioProp_t, values, 11, kInt32, 0),
    TB_STEP_AT(WagoDioProp_t, values, 12, kInt32, 0),
};
// WagoDio and WagoDi both read this section.
IO_SECTION(kWagoDioProp, WagoDioProp_t, "WagoDioProp", kWagoDioPropSteps);
