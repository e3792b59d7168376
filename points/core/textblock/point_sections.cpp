/*
 * Turns the common point records into named text sections and back, driven by tables instead of
 * code for each field. Each record type has a table with one step per line of its section,
 * TB_LAYOUT ties the table to the record type and the section name, and the macros at the end
 * define the functions of the header from that layout. The order of the steps is the order of the
 * lines, so moving, adding or removing a step changes the format for saving and loading alike.
 */
#include "points/core/textblock/point_sections.h"

#include "points/core/textblock/section_layout.h"

namespace {

// The steps follow memory order except for end_date, fifth in PCom_t but twelfth here. kInt32 also
// carries the unsigned fields as signed numbers: emergency_stop_targets 0x80000005 becomes the
// line -2147483643. The last argument of a kHex step counts UTF-16 units and has to agree with the
// array in the record; the 32 units of mgmtpt_name make 128 hex digits.
constexpr LineStep kPComSteps[] = {
    TB_STEP(PCom_t, mgmtpt_id, kInt32, 0),
    TB_STEP(PCom_t, common_value, kInt32, 0),
    TB_STEP(PCom_t, start_date, kInt32, 0),
    TB_STEP(PCom_t, durable_year, kInt32, 0),
    TB_STEP(PCom_t, com_value, kInt8, 0),
    TB_STEP(PCom_t, equipment_value, kFixedTwo8, 0),
    TB_STEP(PCom_t, mira_no, kInt8, 0),
    TB_STEP(PCom_t, port_type, kInt8, 0),
    TB_STEP(PCom_t, port_no, kInt32, 0),
    TB_STEP(PCom_t, concent_addr, kInt32, 0),
    TB_STEP(PCom_t, emergency_stop_targets, kInt32, 0),
    TB_STEP(PCom_t, end_date, kInt32, 0),
    TB_STEP(PCom_t, data_ctrl_off, kInt8, 0),
    TB_STEP(PCom_t, rate_split_flg, kInt8, 0),
    TB_STEP(PCom_t, restriction_setting, kInt8, 0),
    TB_STEP(PCom_t, trend_flag, kInt8, 0),
    TB_STEP(PCom_t, extra_value, kInt32, 0),
    TB_STEP(PCom_t, equipment_type, kInt32, 0),
    TB_STEP(PCom_t, ba_report_setting, kInt32, 0),
    TB_STEP(PCom_t, ba_malfunc_setting, kInt32, 0),
    TB_STEP(PCom_t, mgmtpt_name, kHex, 32),
    TB_STEP(PCom_t, short_name, kHex, 8),
    TB_STEP(PCom_t, maker_name, kHex, 24),
    TB_STEP(PCom_t, device_name, kHex, 24),
    TB_STEP(PCom_t, serial_no, kHex, 24),
    TB_STEP(PCom_t, location, kHex, 24),
    TB_STEP(PCom_t, text50, kHex, 50),
    TB_STEP(PCom_t, text2a, kHex, 2),
    TB_STEP(PCom_t, text4, kHex, 4),
    TB_STEP(PCom_t, text2b, kHex, 2),
};
TB_LAYOUT(kPCom, PCom_t, "PCom", kPComSteps);

constexpr LineStep kRepSteps[] = {
    TB_STEP(Rep_t, run_time, kInt32, 0),
    TB_STEP(Rep_t, run_count, kInt32, 0),
    TB_STEP(Rep_t, run_time2, kInt32, 0),
    TB_STEP(Rep_t, run_count2, kInt32, 0),
};
TB_LAYOUT(kRep, Rep_t, "Rep", kRepSteps);

constexpr LineStep kLimSteps[] = {
    TB_STEP(Lim_t, over_running_limit, kInt32, 0),
    TB_STEP(Lim_t, over_running_setting, kInt32, 0),
};
TB_LAYOUT(kLim, Lim_t, "Lim", kLimSteps);

// A line that is no number loads as -1, which in interlock_point is kInterlockAlwaysRefused, so a
// garbled source refuses operations instead of allowing them.
constexpr LineStep kWatSteps[] = {
    TB_STEP(Wat_t, restore_mode, kInt32, 0),     TB_STEP(Wat_t, failure_delay, kInt32, 0),
    TB_STEP(Wat_t, on_fail_setting, kInt32, 0),  TB_STEP(Wat_t, illegal_on_setting, kInt32, 0),
    TB_STEP(Wat_t, off_fail_setting, kInt32, 0), TB_STEP(Wat_t, illegal_off_setting, kInt32, 0),
    TB_STEP(Wat_t, interlock_point, kInt32, 0),  TB_STEP(Wat_t, interlock_condition, kInt32, 0),
};
TB_LAYOUT(kWat, Wat_t, "Wat", kWatSteps);

// The last argument of a kFloat step is the number of decimals written. A scale of 12.345 is saved
// as 12.35, and the lost digit does not come back on loading.
constexpr LineStep kPiComSteps[] = {
    TB_STEP(PiCom_t, divisor, kInt32, 0), TB_STEP(PiCom_t, count, kInt32, 0),
    TB_STEP(PiCom_t, value3, kInt32, 0),  TB_STEP(PiCom_t, scale, kFloat, 2),
    TB_STEP(PiCom_t, date, kInt32, 0),    TB_STEP(PiCom_t, unit_text, kHex, 8),
};
TB_LAYOUT(kPiCom, PiCom_t, "PiCom", kPiComSteps);

constexpr LineStep kAiComSteps[] = {
    TB_STEP(AiCom_t, sampling_interval, kInt32, 0),
    TB_STEP(AiCom_t, trend_switch, kInt32, 0),
    TB_STEP(AiCom_t, value3, kInt32, 0),
    TB_STEP(AiCom_t, value4, kInt32, 0),
    TB_STEP(AiCom_t, range_low, kFloat, 2),
    TB_STEP(AiCom_t, range_high, kFloat, 2),
    TB_STEP(AiCom_t, raw_max, kInt32, 0),
    TB_STEP(AiCom_t, temp_flag, kInt32, 0),
    TB_STEP(AiCom_t, value9, kInt32, 0),
    TB_STEP(AiCom_t, unit_text, kHex, 8),
    TB_STEP(AiCom_t, name, kHex, 24),
};
TB_LAYOUT(kAiCom, AiCom_t, "AiCom", kAiComSteps);

constexpr LineStep kAiWatSteps[] = {
    TB_STEP(AiWat_t, value1, kInt32, 0),
    TB_STEP(AiWat_t, value2, kInt32, 0),
    TB_STEP(AiWat_t, upper_limit, kFloat, 2),
    TB_STEP(AiWat_t, lower_limit, kFloat, 2),
    TB_STEP(AiWat_t, dead_band, kFloat, 2),
    TB_STEP(AiWat_t, upper_alarm_setting, kInt32, 0),
    TB_STEP(AiWat_t, lower_alarm_setting, kInt32, 0),
};
TB_LAYOUT(kAiWat, AiWat_t, "AiWat", kAiWatSteps);

// Each step names its field, so restore_setting can follow decimal_exponent here although it
// stands before lower_limit in AoCom_t.
constexpr LineStep kAoComSteps[] = {
    TB_STEP(AoCom_t, eng0, kFloat, 2),
    TB_STEP(AoCom_t, eng1, kFloat, 2),
    TB_STEP(AoCom_t, raw_max, kInt32, 0),
    TB_STEP(AoCom_t, lower_limit, kFloat, 2),
    TB_STEP(AoCom_t, upper_limit, kFloat, 2),
    TB_STEP(AoCom_t, decimal_exponent, kInt32, 0),
    TB_STEP(AoCom_t, restore_setting, kInt32, 0),
    TB_STEP(AoCom_t, temp_flag, kInt32, 0),
    TB_STEP(AoCom_t, unit_text, kHex, 8),
    TB_STEP(AoCom_t, name, kHex, 24),
};
TB_LAYOUT(kAoCom, AoCom_t, "AoCom", kAoComSteps);

}  // namespace

// Lim takes the saver and loader macros one by one, because the header declares no ReadLimFields
// for it, while the other sections have a field reader too.
TB_SECTION_FUNCTIONS(PCom, PCom_t, kPCom)
TB_SECTION_FUNCTIONS(Rep, Rep_t, kRep)
TB_SECTION_SAVER(Lim, Lim_t, kLim)
TB_SECTION_LOADER(Lim, Lim_t, kLim)
TB_SECTION_FUNCTIONS(Wat, Wat_t, kWat)
TB_SECTION_FUNCTIONS(PiCom, PiCom_t, kPiCom)
TB_SECTION_FUNCTIONS(AiCom, AiCom_t, kAiCom)
TB_SECTION_FUNCTIONS(AiWat, AiWat_t, kAiWat)
TB_SECTION_FUNCTIONS(AoCom, AoCom_t, kAoCom)
