// The state of the automatic functions of an indoor-type unit's Local form
// (timer extension, temperature limit, heating optimisation, automatic mode
// change, optimised start, setback).  Only the two active flags outlive a
// restart (in CXrInnerGlbDB) and the optimised-start tables (in
// /FLASH/OptStartup.dat); everything else starts at these values.
#pragma once

#include <cstdint>
#include <limits>

#include "foundation/time/temp_value.h"

inline constexpr int32_t kOptStartTableEntries = 30;
inline constexpr int32_t kOptStartRecordBytes = 2 * kOptStartTableEntries;
inline constexpr int32_t kRoomRingSize = 6;

// The target of an optimised start: the time the room is to be ready, the
// learn flag (1 lets the run update the table), the side (1 cooling, 2
// heating) and the set point.
struct XrOptStartTarget_t {
    int32_t time = 0;
    uint8_t learn = 0;
    uint8_t kind = 0;
    TempValue_t set_point;

    bool operator==(const XrOptStartTarget_t&) const = default;
};

// The automatic mode change: enable (1) and threshold in tenths of a degree.
struct XrAutoSwitch_t {
    int32_t enable = 0;
    int32_t threshold = 40;

    bool operator==(const XrAutoSwitch_t&) const = default;
};

// The band of the setback tick: cooling and heating offsets of kind 1, the
// same of kind 2, then the cooling and heating hysteresis.
struct XrSetbackBand_t {
    float offsets[2][2] = {};  // [kind - 1][0 cooling, 1 heating]
    float cooling_hysteresis = 0.0f;
    float heating_hysteresis = 0.0f;
};

enum XrOptStartState : int32_t {
    kOptStartIdle = 0,
    kOptStartArmed = 1,
    kOptStartRunning = 2,
    kOptStartWaiting = 3,
};

// Setback states: 1 and 3 on outside setback, 2 and 4 off outside setback,
// 5 running under setback, 6 off under setback.
struct XrInnerAutoState_t {
    int32_t te_enable = 0;
    int32_t te_time = 0;
    int32_t temp_limit_active = 0;
    int32_t temp_limit_count = 0;
    int32_t heat_opt_active = 0;
    XrAutoSwitch_t auto_switch;
    float ring[kRoomRingSize] = {
        std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN(),
        std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN(),
        std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN()};
    int32_t ring_position = 0;
    // Minutes per degree of difference: cooling, then heating (0 not learnt).
    uint8_t opt_record[kOptStartRecordBytes] = {};
    XrOptStartTarget_t opt_target;
    int32_t opt_minutes = 0;
    int32_t opt_difference = 0;
    int32_t opt_state = kOptStartIdle;
    int32_t setback_state = 0;
    int32_t setback_kind = 1;
    int32_t setback_count = 0;
    int64_t last_exec_ms = 0;  // of the last executed on/off
};
