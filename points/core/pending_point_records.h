// Stand-in for the point records of the text-block format while that format
// is not yet part of this tree: the same names and layouts, used only when
// points/core/textblock/point_records.h is absent (pcom.h chooses).  It goes
// away once the text-block records are present.
#pragma once

#include <cstdint>

// Defines plain value records that own no memory, so each can be copied and compared as a whole.
// Member order and widths fix the layout: PCom_t holds 56 bytes of numbers and 388 bytes of text,
// 444 in all without padding, the size pcom.h asserts. The defaulted comparisons go member by
// member and take in every unit of the text arrays, also those behind a terminator.
struct PCom_t {
    int32_t mgmtpt_id = 0;
    int32_t common_value = 0;
    int32_t start_date = 20000101;
    int32_t durable_year = 10;
    int32_t end_date = 20351231;
    // Four one-byte members fill one 32-bit word, so port_no follows without padding; a fifth
    // would shift everything behind it.
    int8_t com_value = 0;
    int8_t equipment_value = 0;
    int8_t mira_no = 0;
    int8_t port_type = 0;
    int32_t port_no = 0;
    int32_t concent_addr = 0;
    uint32_t emergency_stop_targets = 0;
    uint8_t data_ctrl_off = 0;
    uint8_t rate_split_flg = 0;
    uint8_t restriction_setting = 0;
    uint8_t trend_flag = 0;
    int32_t extra_value = 0;
    int32_t equipment_type = 0;
    uint32_t ba_report_setting = 0;
    uint32_t ba_malfunc_setting = 0;
    char16_t mgmtpt_name[32] = {};
    char16_t short_name[8] = {};
    char16_t maker_name[24] = {};
    char16_t device_name[24] = {};
    char16_t serial_no[24] = {};
    char16_t location[24] = {};
    char16_t text50[50] = {};
    char16_t text2a[2] = {};
    char16_t text4[4] = {};
    char16_t text2b[2] = {};

    bool operator==(const PCom_t&) const = default;
};

struct Lim_t {
    int32_t over_running_limit = 0;
    int32_t over_running_setting = 0;

    bool operator==(const Lim_t&) const = default;
};

struct Wat_t {
    int32_t restore_mode = 4;
    int32_t failure_delay = 10;
    int32_t on_fail_setting = 0;
    int32_t illegal_on_setting = 0;
    int32_t off_fail_setting = 0;
    int32_t illegal_off_setting = 0;
    int32_t interlock_point = 0;
    int32_t interlock_condition = 0;

    bool operator==(const Wat_t&) const = default;
};

struct DailyData_t {
    int32_t create_time = 0;
    int32_t count = 0;
    int32_t time = 0;
    int32_t max_run_time = 0;

    bool operator==(const DailyData_t&) const = default;
};
inline constexpr int32_t kDailyEntries = 4;

struct TrendEntry_t {
    int32_t time = 0;
    int32_t value = 0;

    bool operator==(const TrendEntry_t&) const = default;
};

inline constexpr int32_t kTrendRingSize = 192;

struct TrendRing_t {
    // Starts at the capacity of 192 while the entries are still zero, so in a fresh ring it does
    // not tell how many hold data.
    int32_t count = kTrendRingSize;
    int32_t position = 0;
    TrendEntry_t entries[kTrendRingSize] = {};

    bool operator==(const TrendRing_t&) const = default;
};
