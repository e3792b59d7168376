// The ventilator's codes: the mode in the unit command frame and the polled
// block, the amount in its frames and in the 18-byte status, and the fan
// step of the variant unit.
#include "points/network/vent/vent_codes.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "points/network/vent/pnt_xr_vent.h"

namespace {

TEST(VentCodes, ModeBothWays) {
    struct Case {
        int32_t mode;
        uint8_t code;
    };
    for (const Case& c : {Case{1, 0x10}, Case{2, 0x20}, Case{4, 0x30}}) {
        EXPECT_EQ(XrVentModeCode(c.mode), c.code);
        // Bits other than 4-5 of byte 8 are not the mode's.
        EXPECT_EQ(DecodeXrVentMode(static_cast<uint8_t>(c.code | 0xC3)), c.mode);
    }
    EXPECT_EQ(XrVentModeCode(3), 0);
    EXPECT_EQ(DecodeXrVentMode(0x0F), kXrVentUnknown);
}

TEST(VentCodes, AmountFrameCodes) {
    struct Case {
        int32_t amount;
        uint8_t code;
        uint8_t kind;  // byte 8 of the long frame
    };
    const Case cases[] = {{1, 0x80, 0x02},  {2, 0x90, 0x02},  {4, 0xF0, 0x02},
                          {8, 0x80, 0x03},  {16, 0x90, 0x03}, {32, 0xF0, 0x03},
                          {64, 0x80, 0x02}, {0, 0x80, 0x02},  {-1, 0x80, 0x02}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(XrVentAmountCode(c.amount), c.code);
        EXPECT_EQ(XrVentAmountKind(c.amount), c.kind);
    }
}

TEST(VentCodes, AmountAndFanStepOfTheStatusCode) {
    struct Case {
        int32_t code;
        int32_t amount;
        int32_t fresh_up;
        uint8_t fan_step;
    };
    const Case cases[] = {{0, 1, 8, 0},  {1, 2, 16, 0}, {2, 2, 16, 0}, {3, 2, 16, 1},
                          {4, 4, 32, 1}, {5, 4, 32, 2}, {6, 4, 32, 2}, {7, 4, 32, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(DecodeXrVentAmount(c.code, false), c.amount);
        EXPECT_EQ(DecodeXrVentAmount(c.code, true), c.fresh_up);
        EXPECT_EQ(DecodeXrVentFanStep(c.code), c.fan_step);
    }
}

TEST(VentCodes, FanStepFrameCodes) {
    EXPECT_EQ(XrVentFanStepCode(0), 1);
    EXPECT_EQ(XrVentFanStepCode(1), 4);
    EXPECT_EQ(XrVentFanStepCode(2), 8);
    EXPECT_EQ(XrVentFanStepCode(100), 4);
}

}  // namespace
