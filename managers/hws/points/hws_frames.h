// The bus frames that the hot-water-supply points send: the tank's
// settings (25 bytes) and schedule (40 bytes) and the post-heater's set
// point (27 bytes).  Each builder fills the command data of a frame whose
// header is already written.
#pragma once

#include <cstdint>
#include <span>

#include "managers/hws/hws_grp_setting.h"

inline constexpr int32_t kHwsTankSettingFrameSize = 25;
inline constexpr int32_t kHwsScheduleFrameSize = 40;
inline constexpr int32_t kHwsPostHeaterFrameSize = 27;
inline constexpr int32_t kHwsHourlyTableSize = 24;

void FillHwsTankSettingFrame(std::span<uint8_t, kHwsTankSettingFrameSize> frame,
                             const HwsTankSetting_t& setting);
// The hour and minute, then one byte per hour: the first table's value / 10
// in the high four bits, the second's in the low four.
void FillHwsScheduleFrame(std::span<uint8_t, kHwsScheduleFrameSize> frame, int32_t hour,
                          int32_t minute, const uint8_t (&first)[kHwsHourlyTableSize],
                          const uint8_t (&second)[kHwsHourlyTableSize]);
// Byte 6 from the operating state (or the group value), bytes 11 and 12 the
// set value, byte 15 the port's option flag.
void FillHwsPostHeaterFrame(std::span<uint8_t, kHwsPostHeaterFrameSize> frame, int32_t op_state,
                            const HwsPostHeaterSetting_t& setting, bool option_flag);
