/*
 * Writes a requested on/off state, mode and set point into a command frame owned by the caller.
 * Each encoder first checks the frame against the highest byte it needs, so a short frame never
 * gets half a value. They share no state and touch separate bytes, so they can run in any order.
 */
#include "points/network/codec/xr_frame_codec.h"

#include <cmath>

#include "foundation/time/saturate.h"
#include "points/network/codec/xr_mode.h"
#include "points/network/codec/xr_value_codec.h"

namespace {

constexpr size_t kOnOffByte = 6;
constexpr size_t kModeByte = 7;
constexpr size_t kSideByte = 8;
constexpr size_t kSetPointWhole = 11;
constexpr size_t kSetPointTenths = 12;

constexpr float kHighestSetPoint = 127.9f;

// The code of byte 7 bits 0-2 and the bits of byte 8 for each mode.
struct ModeCode {
    int32_t mode;
    uint8_t code;
    uint8_t side_bits;
};

// Both automatic modes have code 3; only the side bits, 0x01 or 0x02, tell them apart.
constexpr ModeCode kModeCodes[] = {
    {kXrMode1, 0, 0x00},        {kXrModeHeat, 1, 0x01}, {kXrModeCool, 2, 0x02},
    {kXrMode16, 6, 0x06},       {kXrModeDry, 7, 0x02},  {kXrModeAutoHeat, 3, 0x01},
    {kXrModeAutoCool, 3, 0x02},
};

}  // namespace

void EncodeXrOnOff(std::span<uint8_t> frame, int32_t on) {
    if (frame.size() <= kOnOffByte) {
        return;
    }
    frame[kOnOffByte] |= 0x02;
    if (on == 1) {
        frame[kOnOffByte] |= 0x01;
    }
}

void EncodeXrMode(std::span<uint8_t> frame, int32_t mode) {
    if (frame.size() <= kSideByte) {
        return;
    }
    frame[kModeByte] |= 0x10;
    for (const ModeCode& entry : kModeCodes) {
        if (entry.mode == mode) {
            frame[kModeByte] |= entry.code & 0x07;
            frame[kSideByte] |= entry.side_bits;
            return;
        }
    }
}

void EncodeXrSetPoint(std::span<uint8_t> frame, float value, float step) {
    if (frame.size() <= kSetPointTenths) {
        return;
    }
    frame[kSetPointTenths] |= 0x80;
    const bool negative = value < 0.0f;
    float rounded = RoundToStep(std::fabs(value), step);
    if (rounded > kHighestSetPoint) {
        rounded = kHighestSetPoint;
    }
    // The magnitude is at most 127.9 (0 for a value that is not a number),
    // so both parts fit their bytes.
    const float shifted = rounded + 0.05f;
    // The added 0.05 keeps truncation from losing a tenth: 25.3 is stored as about 25.299999 and
    // would give 2 tenths, while 25.35 gives 25 and 3.
    const int32_t whole = TruncToInt32(shifted);
    frame[kSetPointWhole] = static_cast<uint8_t>(whole);
    const int32_t tenths = TruncToInt32((shifted - static_cast<float>(whole)) * 10.0f);
    frame[kSetPointTenths] |= static_cast<uint8_t>(tenths & 0x0F);
    if (negative) {
        frame[kSetPointTenths] |= 0x40;
    }
}
