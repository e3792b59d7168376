/*
 * Turns raw report bytes into fan steps, capabilities, running side, summary mode and set-point
 * limits. The functions keep no state: each works only on its arguments, and codes they do not
 * know end in a fixed fallback value. Fan steps depend on a capability, so that has to be decoded
 * before the fan code can be read.
 */
#include "points/network/unit_common/unit_status_decode.h"

#include <iterator>

namespace {

// Per capability, the fan step of codes 0..7.
struct FanStepRow {
    int32_t capability;
    uint8_t steps[8];
};

constexpr FanStepRow kFanStepRows[] = {
    {2, {0, 0, 0, 1, 1, 2, 2, 2}},
    {1, {0, 0, 0, 2, 2, 2, 2, 2}},
    {102, {kXrFanStepAuto, 0, 0, 1, 1, 2, 2, 2}},
    {101, {kXrFanStepAuto, 0, 0, 2, 2, 2, 2, 2}},
};

// Heating (2) or cooling (1) by a mode code; 0 for any other.
int32_t SideOfCode(int32_t code) {
    return code == 1 ? 2 : (code == 2 ? 1 : 0);
}

TempValue_t RangeDegrees(uint8_t byte) {
    // The byte is sign and magnitude, not two's complement: 0x85 is -5, and 0x80 is simply 0.
    const int32_t degrees = byte & 0x7F;
    return TempValue_t::FromInt((byte & 0x80) != 0 ? -degrees : degrees);
}

}  // namespace

uint8_t DecodeXrFanStep(int32_t capability, int32_t code) {
    for (const FanStepRow& row : kFanStepRows) {
        if (row.capability == capability) {
            // The mask keeps the index within the eight entries, so a code of 9 reads as 1.
            return row.steps[code & 0x07];
        }
    }
    return kXrFanStepUnknown;
}

int32_t DecodeXrCapsReplyFanCap(uint8_t reply_byte6, uint8_t status22_byte6) {
    const int32_t steps = (reply_byte6 >> 4) & 0x07;
    if ((reply_byte6 & 0x80) == 0 || steps <= 1) {
        return 0;
    }
    const int32_t capability = steps == 2 ? 1 : 2;
    return (status22_byte6 & 0x08) != 0 ? capability + kXrFanCapAutoStep : capability;
}

int32_t ApplyXrAutoFanStep(int32_t capability, bool automatic) {
    if (capability == 0) {
        return 0;
    }
    // The 100 is taken off before it is added again, so repeated reports do not pile up: 101
    // becomes 1, then 101 or 1 by the flag.
    const int32_t plain =
        capability > kXrFanCapAutoStep ? capability - kXrFanCapAutoStep : capability;
    return automatic ? plain + kXrFanCapAutoStep : plain;
}

int32_t DecodeXrHeatCoolState(XrPollBlock block) {
    const int32_t code = block[7] & 0x0F;
    // Code 6 does not name a side itself; byte 8 then holds 1 or 2 with the same meaning.
    if (code == 6) {
        return SideOfCode(block[8] & 0x0F);
    }
    return SideOfCode(code);
}

int32_t DecodeXrSummaryMode(XrPollBlock block) {
    const int32_t code = block[7] & 0x0F;
    if (code == 0) {
        return 1;
    }
    if (code == 4) {
        return 32;
    }
    // Every remaining mode code lands here, including 1 and 2, which alone would settle the side
    // in DecodeXrHeatCoolState.
    switch (block[8] & 0x0F) {
        case 1:
            return 2;
        case 2:
            return 4;
        default:
            return 4096;
    }
}

void DecodeXrSetPointRange(XrStatus22 status, std::span<TempValue_t, 4> range) {
    for (size_t k = 0; k < range.size(); ++k) {
        range[k] = RangeDegrees(status[8 + k]);
    }
}

void DefaultXrSetPointRange(std::span<TempValue_t, 4> range) {
    constexpr int32_t kDefaults[] = {127, -127, 127, -127};
    for (size_t k = 0; k < range.size(); ++k) {
        range[k] = TempValue_t::FromInt(kDefaults[k]);
    }
}
