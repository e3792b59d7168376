/*
 * Builds two bus frames and translates fan steps into the codes they carry. Each builder has a
 * header function fill the frame first and adds its own bytes only if that returned 1; otherwise
 * it returns 0. Fan codes come from a table keyed by capability, or from a fixed mapping where the
 * capability is not at hand.
 */
#include "points/network/unit_common/unit_frames.h"

#include "points/network/port/xr_frame.h"
#include "points/network/unit_common/unit_status_decode.h"

namespace {

constexpr uint8_t kAirflowSubCommand = 0x16;
constexpr uint8_t kFrame50Data = 0x91;

struct FanCodeRow {
    int32_t capability;
    uint8_t codes[3];  // fan steps 0, 1, 2
    uint8_t auto_code;
    bool two_step;  // step 1 is sent, and kept, as step 2
};

constexpr FanCodeRow kFanCodeRows[] = {
    {2, {1, 3, 5}, 1, false},
    {1, {1, 5, 5}, 1, true},
    {102, {1, 3, 5}, 0, false},
    {101, {1, 5, 5}, 0, true},
};

constexpr uint8_t kUnknownCapCode = 4;
constexpr uint8_t kOtherStepCode = 1;

}  // namespace

int32_t BuildXrAirflowFrame(std::span<uint8_t, kXrAirflowFrameSize> frame, CMiraPoint& point,
                            const XrAirflow_t& airflow) {
    if (BuildXrSpecialFrame(frame, point) != 1) {
        return 0;
    }
    frame[6] = kAirflowSubCommand;
    // The given bits tell a real zero from an absent item: direction 0 given is 0x08, nothing
    // given is 0x00. Direction 3 with fan code 5 makes 0x0B | 0xD0 = 0xDB.
    uint8_t byte7 = 0;
    if (airflow.direction_given) {
        byte7 |= static_cast<uint8_t>((airflow.direction & 0x07) | 0x08);
    }
    if (airflow.fan_given) {
        byte7 |= static_cast<uint8_t>(((airflow.fan_code & 0x07) << 4) | 0x80);
    }
    frame[7] = byte7;
    return 1;
}

int32_t BuildXrFrame50(std::span<uint8_t, kXrFrame50Size> frame, CMiraPoint& point) {
    if (BuildXrFrameHeader(frame, point, kXrIndoorBd, kXrStartMarkBd) != 1) {
        return 0;
    }
    frame[8] = 0xFF;
    frame[6] = kFrame50Data;
    return 1;
}

uint8_t XrLocalFanCode(int32_t capability, uint8_t& fan_step) {
    for (const FanCodeRow& row : kFanCodeRows) {
        if (row.capability != capability) {
            continue;
        }
        // This must precede the range check, which would otherwise treat 100 as any other step and
        // give 1 where capabilities 101 and 102 need 0.
        if (fan_step == kXrFanStepAuto) {
            return row.auto_code;
        }
        // Also keeps the index into the three codes within bounds.
        if (fan_step > 2) {
            return kOtherStepCode;
        }
        const uint8_t code = row.codes[fan_step];
        if (row.two_step && fan_step == 1) {
            fan_step = 2;
        }
        return code;
    }
    return kUnknownCapCode;
}

uint8_t XrRemoteFanCode(uint8_t fan_step) {
    switch (fan_step) {
        case 1:
            return 3;
        case 2:
            return 5;
        case kXrFanStepAuto:
            return 0;
        default:
            return kOtherStepCode;
    }
}
