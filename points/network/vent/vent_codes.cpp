/*
 * Translates ventilation modes, amounts and fan steps to wire codes and back, and fills the amount
 * and fan-step frames. Modes and amounts are matched exactly against table rows, while amount and
 * fan codes from a status are masked and placed in ranges by RowOf, whose row number yields the
 * result. The frame builders have the common part of the frame built first and then write their
 * own bytes.
 */
#include "points/network/vent/vent_codes.h"

#include "points/network/port/xr_frame.h"
#include "points/network/vent/pnt_xr_vent.h"

namespace {

struct ModeCode {
    int32_t mode;
    uint8_t code;
};
constexpr ModeCode kModeCodes[] = {{1, 0x10}, {2, 0x20}, {4, 0x30}};

struct AmountCode {
    int32_t amount;
    int32_t fresh_up;  // the same amount with the fresh-up flag
    uint8_t code;
};
// The rows run parallel to kAmountFrom, because DecodeXrVentAmount uses the row number found there
// as the index here.
constexpr AmountCode kAmountCodes[] = {{1, 8, 0x80}, {2, 16, 0x90}, {4, 32, 0xF0}};
constexpr uint8_t kOtherAmountCode = 0x80;
constexpr uint8_t kPlainAmount = 0x02;
constexpr uint8_t kFreshUpAmount = 0x03;

// The first code of each amount (and fan step) in the 18-byte status.
constexpr int32_t kAmountFrom[] = {0, 1, 4};
constexpr int32_t kFanStepFrom[] = {0, 3, 5};

// The index of the row whose first code is not above c.
template <size_t N>
int32_t RowOf(const int32_t (&from)[N], int32_t code) {
    // The last match wins, so the first codes must ascend: code 4 gives row 2 in {0, 1, 4} but row
    // 1 in {0, 3, 5}.
    int32_t row = 0;
    for (size_t k = 0; k < N; ++k) {
        if (code >= from[k]) {
            row = static_cast<int32_t>(k);
        }
    }
    return row;
}

}  // namespace

uint8_t XrVentModeCode(int32_t mode) {
    for (const ModeCode& m : kModeCodes) {
        if (m.mode == mode) {
            return m.code;
        }
    }
    return 0;
}

int32_t DecodeXrVentMode(uint8_t byte8) {
    const uint8_t code = byte8 & 0x30;
    for (const ModeCode& m : kModeCodes) {
        if (m.code == code) {
            return m.mode;
        }
    }
    return kXrVentUnknown;
}

uint8_t XrVentAmountCode(int32_t amount) {
    for (const AmountCode& a : kAmountCodes) {
        // Whole values are compared, not bits, so a combination such as 3 falls through to the
        // default code.
        if (a.amount == amount || a.fresh_up == amount) {
            return a.code;
        }
    }
    return kOtherAmountCode;
}

uint8_t XrVentAmountKind(int32_t amount) {
    for (const AmountCode& a : kAmountCodes) {
        if (a.fresh_up == amount) {
            return kFreshUpAmount;
        }
    }
    return kPlainAmount;
}

int32_t DecodeXrVentAmount(int32_t code, bool fresh_up) {
    // Code 13 is masked to 5, which lies in row 2 and gives 4, or 32 with the flag.
    const AmountCode& row = kAmountCodes[RowOf(kAmountFrom, code & 0x07)];
    return fresh_up ? row.fresh_up : row.amount;
}

uint8_t XrVentFanStepCode(uint8_t fan_step) {
    switch (fan_step) {
        case 0:
            return 1;
        case 2:
            return 8;
        default:
            return 4;
    }
}

uint8_t DecodeXrVentFanStep(int32_t code) {
    return static_cast<uint8_t>(RowOf(kFanStepFrom, code & 0x07));
}

int32_t BuildXrVentAmountFrame(std::span<uint8_t> frame, CMiraPoint& point, int32_t amount) {
    if (BuildXrSpecialFrame(frame, point) != 1 || frame.size() < kXrVentShortAmountSize) {
        return 0;
    }
    frame[7] = XrVentAmountCode(amount);
    // The length alone chooses the layout: a 10-byte span also gets byte 8, an 8-byte one ends
    // with the amount code.
    if (frame.size() >= kXrVentLongAmountSize) {
        frame[8] = XrVentAmountKind(amount);
    }
    return 1;
}

int32_t BuildXrVentFanStepFrame(std::span<uint8_t, kXrVentFanStepSize> frame, CMiraPoint& point,
                                uint8_t fan_step) {
    if (BuildXrFrameHeader(frame, point, kXrVentCommand) != 1) {
        return 0;
    }
    frame[16] = XrVentFanStepCode(fan_step);
    return 1;
}
