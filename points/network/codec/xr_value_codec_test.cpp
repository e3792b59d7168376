// The value encodings: temperatures, values in 256ths and in tenths, the
// set-point step and the rounding to it.
#include "points/network/codec/xr_value_codec.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

namespace {

TEST(XrValueCodecTest, Temperature) {
    struct Case {
        uint8_t b0;
        uint8_t b1;
        float value;
    };
    const Case cases[] = {
        {0x19, 0x85, 25.5f},  {0x03, 0xC0, -3.0f}, {0x7F, 0x89, 127.9f},
        {0x00, 0x00, 0.0f},   {0x14, 0x07, 20.7f},  // bit 7 is not looked at
        {0x00, 0x4F, -1.5f},                        // tenths above 9 are taken as they are
        {0xFF, 0x30, 255.0f},                       // bits 4 and 5 are not looked at
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(DecodeXrTemp(c.b0, c.b1), c.value) << int{c.b0} << " " << int{c.b1};
    }
}

TEST(XrValueCodecTest, ValuesIn256thsAndTenths) {
    struct Case {
        std::array<uint8_t, 3> bytes;
        int32_t valid;
        float value;
        int32_t tenths;
    };
    const Case cases[] = {
        {{0x00, 0x19, 0x80}, 1, 25.5f, 255},
        {{0x40, 0x01, 0x00}, 1, -1.0f, -10},  // half away from zero below 0 too
        {{0x40, 0x02, 0x80}, 1, -2.5f, -25},
        {{0x00, 0x00, 0x40}, 1, 0.25f, 3},
        {{0x40, 0x00, 0x40}, 1, -0.25f, -3},
        {{0x01, 0xFF, 0xFF}, 1, 131071.0f / 256.0f, 5120},  // bit 0 of b0 is bit 16
        {{0x3E, 0x00, 0x01}, 1, 1.0f / 256.0f, 0},          // bits 1-5 of b0 ignored
        {{0x80, 0x19, 0x80}, 0, 0.0f, 0},
        {{0xC1, 0xFF, 0xFF}, 0, 0.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << int{c.bytes[0]} << " " << int{c.bytes[1]} << " " << int{c.bytes[2]});
        float value = 99.0f;
        int32_t tenths = 99;
        EXPECT_EQ(DecodeXrValue256(c.bytes, value), c.valid);
        EXPECT_FLOAT_EQ(value, c.value);
        EXPECT_EQ(DecodeXrValue256x10(c.bytes, tenths), c.valid);
        EXPECT_EQ(tenths, c.tenths);
    }
}

TEST(XrValueCodecTest, SetPointStep) {
    std::array<uint8_t, kXrStatus22Size> status{};
    status[7] = 5;
    EXPECT_FLOAT_EQ(GetXrSetPointStep(status), 0.5f);
    status[7] = 10;
    EXPECT_FLOAT_EQ(GetXrSetPointStep(status), 1.0f);
    status[7] = 0;
    EXPECT_FLOAT_EQ(GetXrSetPointStep(status), 0.0f);
}

TEST(XrValueCodecTest, RoundToStep) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct Case {
        float value;
        float step;
        float rounded;
    };
    const Case cases[] = {
        {25.3f, 0.5f, 25.5f},
        {25.2f, 0.5f, 25.0f},
        {25.25f, 0.5f, 25.5f},
        {25.3f, 1.0f, 25.0f},
        {25.5f, 1.0f, 26.0f},
        {-25.5f, 1.0f, -26.0f},
        {-25.3f, 0.5f, -25.5f},
        {-0.4f, 1.0f, -0.0f},
        {0.0f, 0.5f, 0.0f},
        {22.0f, 2.0f, 22.0f},
        {23.0f, 2.0f, 24.0f},
        // A step that is not a positive finite number counts as 1.0.
        {25.5f, 0.0f, 26.0f},
        {25.3f, -0.5f, 25.0f},
        {25.5f, kNaN, 26.0f},
        {25.3f, kInf, 25.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(RoundToStep(c.value, c.step), c.rounded) << c.value << " by " << c.step;
    }
}

}  // namespace
