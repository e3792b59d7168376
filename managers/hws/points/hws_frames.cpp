/*
 * Fills the command bytes of three hot-water bus frames, from byte 6 on, in buffers that the
 * caller owns. Each builder writes only its own bytes, so the header and the value of every other
 * byte must be in place beforehand. The tank's set values keep their tenths through PutTempValue,
 * while the post-heater's is rounded to a whole number. No state is kept between calls.
 */
#include "managers/hws/points/hws_frames.h"

#include <algorithm>
#include <cmath>

#include "foundation/time/temp_value.h"

namespace {

constexpr uint8_t kTempSignBit = 0x80;

// The set value's bytes: the integer part (with `integer_mark` ORed in)
// and 0x80 + 0x40 for the sign + the tenths.
void PutTempValue(uint8_t* at, float value, uint8_t integer_mark) {
    const TempValue_t temp = TempValue_t::FromFloat(value);
    const bool negative = (temp.integer & kTempSignBit) != 0;
    // The sign moves from the integer byte to the second byte, which frees the top bit for the
    // mark: -5.2 with mark 0x80 gives 0x85 and 0xC2.
    at[0] = static_cast<uint8_t>((temp.integer & 0x7F) | integer_mark);
    at[1] = static_cast<uint8_t>(0x80 + (negative ? 0x40 : 0) + temp.tenths);
}

}  // namespace

void FillHwsTankSettingFrame(std::span<uint8_t, kHwsTankSettingFrameSize> frame,
                             const HwsTankSetting_t& setting) {
    frame[6] = 0x40;
    // Any mode other than 1 and 3 takes 0x02, so mode 4 with a set flag gives 0x22.
    const uint8_t mode = setting.mode == 1 ? 0x0F : setting.mode == 3 ? 0x0B : 0x02;
    frame[7] = static_cast<uint8_t>(mode | (setting.tank_flag != 0 ? 0x20 : 0x30));
    // The clamp comes before the division and keeps the low half within 0 to 10: 30 gives 0x13,
    // 250 gives 0x1A and -9 gives 0x10.
    frame[9] = static_cast<uint8_t>(0x10 + std::clamp(setting.percentage, 0, 100) / 10);
    PutTempValue(&frame[10], setting.set_value1, 0);
    PutTempValue(&frame[15], setting.set_value2, 0x80);
    frame[17] = static_cast<uint8_t>(0x0C + (setting.setting_bits & 0x03));
}

void FillHwsScheduleFrame(std::span<uint8_t, kHwsScheduleFrameSize> frame, int32_t hour,
                          int32_t minute, const uint8_t (&first)[kHwsHourlyTableSize],
                          const uint8_t (&second)[kHwsHourlyTableSize]) {
    frame[6] = 0x41;
    frame[7] = static_cast<uint8_t>(hour);
    frame[8] = static_cast<uint8_t>(minute);
    for (int32_t h = 0; h < kHwsHourlyTableSize; ++h) {
        // Values 59 and 70 give 0x57. The mask keeps a second value of 160 or more from spilling
        // into the first's half.
        frame[9 + h] =
            static_cast<uint8_t>(((first[h] / 10) & 0x0F) << 4 | ((second[h] / 10) & 0x0F));
    }
}

void FillHwsPostHeaterFrame(std::span<uint8_t, kHwsPostHeaterFrameSize> frame, int32_t op_state,
                            const HwsPostHeaterSetting_t& setting, bool option_flag) {
    // States 3 and 1 decide byte 6 alone; the group value counts only in the other states.
    if (op_state == 3 || op_state == 1) {
        frame[6] = static_cast<uint8_t>(op_state == 3 ? 3 : 2);
    } else {
        frame[6] =
            static_cast<uint8_t>(setting.group_value == 1 || setting.group_value == 3 ? 3 : 2);
    }
    const float value = setting.set_value;
    // A value that is not a number is sent as 0; the magnitude is held at
    // 127.9.
    const double magnitude = std::isnan(value) ? 0.0 : std::fabs(static_cast<double>(value));
    // Rounds half up on the magnitude, so -4.6 becomes 5 and its sign goes into byte 12.
    const double whole = std::floor(magnitude + 0.5);
    uint8_t byte12 = static_cast<uint8_t>(0x80 + (value < 0.0f ? 0x40 : 0));
    // As whole has no fraction, this holds from 128 up: 127.4 is sent as 127, but 127.5 as 127
    // with 9 tenths. Infinity also ends here, before the cast to a byte.
    if (whole > 127.9) {
        frame[11] = 127;
        byte12 = static_cast<uint8_t>(byte12 + 9);
    } else {
        frame[11] = static_cast<uint8_t>(whole);
    }
    frame[12] = byte12;
    if (option_flag) {
        frame[15] = 0x80;
    }
}
