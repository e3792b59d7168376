// The common records that a point's block in ManagerData.mpd carries as
// named sections: the common record of every point, the run counters,
// limits and watch settings of the on/off kinds, and the common settings of
// the pulse and analog kinds.  Plain records; their sections read and write
// them field by field (point_sections.h).
#pragma once

#include <cstdint>
#include <type_traits>

// The common record of every point, in memory order.  Texts are zero-filled
// fixed fields of UTF-16 code units, not terminated when full.
struct PCom_t {
    int32_t mgmtpt_id = 0;     // the point identifier
    int32_t common_value = 0;  // the second integer, shown by the display helpers
    int32_t start_date = 20000101;
    int32_t durable_year = 10;
    int32_t end_date = 20351231;  // 19910000 and below mean none
    int8_t com_value = 0;
    int8_t equipment_value = 0;  // 2 after every load
    int8_t mira_no = 0;          // unit that serves the point, 0 the main unit
    int8_t port_type = 0;
    int32_t port_no = 0;
    int32_t concent_addr = 0;
    uint32_t emergency_stop_targets = 0;
    uint8_t data_ctrl_off = 0;
    uint8_t rate_split_flg = 0;
    uint8_t restriction_setting = 0;
    uint8_t trend_flag = 0;  // 1: the record holds the point's trend ring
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
    char16_t text50[50] = {};  // the four texts below are kept as read
    char16_t text2a[2] = {};
    char16_t text4[4] = {};
    char16_t text2b[2] = {};

    bool operator==(const PCom_t&) const = default;
};

// Run counters of the on/off kinds.
struct Rep_t {
    int32_t run_time = 0;
    int32_t run_count = 0;
    int32_t run_time2 = 0;
    int32_t run_count2 = 0;

    bool operator==(const Rep_t&) const = default;
};

struct Lim_t {
    int32_t over_running_limit = 0;
    int32_t over_running_setting = 0;

    bool operator==(const Lim_t&) const = default;
};

// The interlock source of the watch settings (Wat_t::interlock_point): a
// point's identifier, whose on/off allows or refuses an operation by the
// interlock condition, or one of these.
inline constexpr int32_t kInterlockAlwaysRefused = -1;  // no source; every operation refused
inline constexpr int32_t kInterlockNone = 0;            // no source; every operation allowed

struct Wat_t {
    int32_t restore_mode = 4;
    int32_t failure_delay = 10;
    int32_t on_fail_setting = 0;
    int32_t illegal_on_setting = 0;
    int32_t off_fail_setting = 0;
    int32_t illegal_off_setting = 0;
    int32_t interlock_point = kInterlockNone;
    int32_t interlock_condition = 0;

    bool operator==(const Wat_t&) const = default;
};

// Common settings of the pulse kinds.
struct PiCom_t {
    int32_t divisor = 0;  // pulses per count
    int32_t count = 0;
    int32_t value3 = 0;
    float scale = 0.0f;  // quantity per count
    int32_t date = 0;    // yyyymmdd
    char16_t unit_text[8] = {};

    bool operator==(const PiCom_t&) const = default;
};

// Common settings of the analog input kinds.
struct AiCom_t {
    int32_t sampling_interval = 0;  // minutes
    int32_t trend_switch = 0;
    int32_t value3 = 0;
    int32_t value4 = 0;
    float range_low = 0.0f;
    float range_high = 0.0f;
    int32_t raw_max = 0;
    int32_t temp_flag = 0;  // 1: the value is a temperature
    int32_t value9 = 0;
    char16_t unit_text[8] = {};
    char16_t name[24] = {};

    bool operator==(const AiCom_t&) const = default;
};

// Limit watch of the analog input kinds.
struct AiWat_t {
    int32_t value1 = 0;
    int32_t value2 = 0;
    float upper_limit = 0.0f;
    float lower_limit = 0.0f;
    float dead_band = 0.0f;
    int32_t upper_alarm_setting = 0;
    int32_t lower_alarm_setting = 0;

    bool operator==(const AiWat_t&) const = default;
};

// Common settings of the analog output kinds, in memory order (the section
// holds the restore setting seventh).
struct AoCom_t {
    float eng0 = 0.0f;  // engineering value at raw 0
    float eng1 = 0.0f;  // engineering value at the raw maximum
    int32_t raw_max = 0;
    int32_t restore_setting = 0;
    float lower_limit = 0.0f;
    float upper_limit = 0.0f;
    int32_t decimal_exponent = 0;
    int32_t temp_flag = 0;  // 1: the value is a temperature
    char16_t unit_text[8] = {};
    char16_t name[24] = {};

    bool operator==(const AoCom_t&) const = default;
};

static_assert(std::is_trivially_copyable_v<PCom_t> && std::is_standard_layout_v<PCom_t>);
