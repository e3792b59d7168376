// Records of the dated series that point records carry: daily run data,
// pulse entries, analog trend samples and the trend ring.
#pragma once

#include <cstdint>

// One of the four daily entries of a point; create time 0: empty.
struct DailyData_t {
    int32_t create_time = 0;   // seconds since 1970
    int32_t count = 0;         // starts in the day
    int32_t time = 0;          // seconds run in the day
    int32_t max_run_time = 0;  // longest continuous run, seconds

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
