// Records of the dated series that point records carry: daily run data,
// pulse entries, analog trend samples, the trend ring and the day tables.
#pragma once

#include <cstdint>

// One of the four daily entries of a point; create time 0: empty.
struct DailyData_t {
    int32_t create_time = 0;  // seconds since 1970
    int32_t count = 0;        // starts in the day
    int32_t time = 0;         // seconds run in the day
    int32_t max_run_time = 0; // longest continuous run, seconds

    bool operator==(const DailyData_t&) const = default;
};
inline constexpr int32_t kDailyEntries = 4;

struct PulseData_t {
    int32_t time = 0;
    int32_t value = 0;

    bool operator==(const PulseData_t&) const = default;
};
inline constexpr int32_t kPulseEntries = 4;

struct AiTrendData_t {
    int32_t time = 0;
    int32_t valid = 0;
    float value = 0.0f;

    bool operator==(const AiTrendData_t&) const = default;
};

struct TrendEntry_t {
    int32_t time = 0;
    int32_t value = 0;

    bool operator==(const TrendEntry_t&) const = default;
};

inline constexpr int32_t kTrendRingSize = 192;

// The trend ring of the on/off and pulse kinds.
struct TrendRing_t {
    int32_t count = kTrendRingSize;
    int32_t position = 0;  // next entry, 0..191
    TrendEntry_t entries[kTrendRingSize] = {};

    bool operator==(const TrendRing_t&) const = default;
};

inline constexpr int32_t kDayMinutes = 1440;

// The outdoor unit's day table ("ChikuT").
struct XrOuterDayTable_t {
    int32_t last_index = 0;  // the minute written last, 0..1439
    int32_t day_end = 0;     // 21:59:00 of the table's day
    int32_t minutes[kDayMinutes] = {};

    bool operator==(const XrOuterDayTable_t&) const = default;
};

// The RS485 device point's day table ("RS485ChikuT"), 1,467 integers.
struct RS485DayTable_t {
    int32_t last_index = 0;  // the minute written last, 0..1439
    int32_t day_end = 0;
    int32_t minutes[kDayMinutes] = {};
    int32_t hourly_mode = 0;  // the hourly mode when the table was last reset
    int32_t hours[24] = {};

    bool operator==(const RS485DayTable_t&) const = default;
};
static_assert(sizeof(RS485DayTable_t) == 1467 * 4);

inline constexpr int32_t kDefrostWindows = 6;

// The defrost schedule: six windows {start minute, length}, held as the run
// of starts and the run of lengths; a negative start is an empty window.
struct DefrostP_t {
    int32_t first = 0;
    int32_t starts[kDefrostWindows] = {-1, -1, -1, -1, -1, -1};
    int32_t lengths[kDefrostWindows] = {};

    bool operator==(const DefrostP_t&) const = default;
};
