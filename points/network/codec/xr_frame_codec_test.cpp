// The encoders of a unit command frame: what each writes, that the mode
// comes back through its decoder, and the set point's worked examples.
#include "points/network/codec/xr_frame_codec.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

#include "points/network/codec/xr_mode.h"
#include "points/network/codec/xr_poll_codec.h"

namespace {

using Frame = std::array<uint8_t, kXrPollBlockSize>;

TEST(XrFrameCodecTest, OnOff) {
    // Only 1 means on; 2 and -1 are written as a given "off", 0x02, just like 0.
    for (const auto& [on, byte6] : {std::pair{1, 0x03}, {0, 0x02}, {2, 0x02}, {-1, 0x02}}) {
        Frame frame{};
        EncodeXrOnOff(frame, on);
        EXPECT_EQ(frame[6], byte6) << on;
        // The frame has the size of a polled block and on/off is in byte 6 of both, so the poll
        // decoder can read it back.
        EXPECT_EQ(CPntXrAbst::GetOnOffFromStatus(nullptr, frame), on == 1 ? 1 : 0);
    }
}

TEST(XrFrameCodecTest, ModeBytesAndTheirDecoding) {
    struct Case {
        int32_t mode;
        uint8_t byte7;
        uint8_t byte8;
    };
    const Case cases[] = {
        {kXrMode1, 0x10, 0x00},        {kXrModeHeat, 0x11, 0x01}, {kXrModeCool, 0x12, 0x02},
        {kXrMode16, 0x16, 0x06},       {kXrModeDry, 0x17, 0x02},  {kXrModeAutoHeat, 0x13, 0x01},
        {kXrModeAutoCool, 0x13, 0x02}, {kXrMode32, 0x10, 0x00},   {8, 0x10, 0x00},
        {kXrModeUnknown, 0x10, 0x00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Frame frame{};
        EncodeXrMode(frame, c.mode);
        EXPECT_EQ(frame[7], c.byte7);
        EXPECT_EQ(frame[8], c.byte8);
        // A mode without a code leaves 0x10, the same byte as kXrMode1 with its code 0. It would
        // decode as kXrMode1, so only that mode is read back from 0x10.
        if (c.byte7 != 0x10 || c.mode == kXrMode1) {
            EXPECT_EQ(DecodeXrMode(frame, nullptr), c.mode);
        }
    }
}

TEST(XrFrameCodecTest, SetPoint) {
    struct Case {
        float value;
        float step;
        uint8_t byte11;
        uint8_t byte12;
    };
    // 25.3 by 0.5 rounds to 25.5: 0x19 is 25, and 0x85 is the given bit 0x80 with 5 tenths. -3.2
    // by 1.0 gives 3 and 0xC0, the given bit with the sign bit 0x40. 200.0 is held at 127.9, which
    // is 0x7F and 0x89.
    const Case cases[] = {
        {25.5f, 0.5f, 0x19, 0x85},
        {25.3f, 0.5f, 0x19, 0x85},
        {25.3f, 1.0f, 0x19, 0x80},
        {-3.2f, 1.0f, 0x03, 0xC0},
        {200.0f, 1.0f, 0x7F, 0x89},
        {127.96f, 1.0f, 0x7F, 0x89},
        {-0.04f, 1.0f, 0x00, 0xC0},  // minus zero
        {26.7f, 0.1f, 0x1A, 0x87},
        {0.0f, 0.5f, 0x00, 0x80},
        {-200.0f, 0.5f, 0x7F, 0xC9},
        {24.0f, 0.0f, 0x18, 0x80},  // a zero step counts as 1.0
        {std::numeric_limits<float>::quiet_NaN(), 1.0f, 0x00, 0x80},
        {std::numeric_limits<float>::infinity(), 1.0f, 0x7F, 0x89},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " by " << c.step);
        Frame frame{};
        EncodeXrSetPoint(frame, c.value, c.step);
        EXPECT_EQ(frame[11], c.byte11);
        EXPECT_EQ(frame[12], c.byte12);
    }
}

TEST(XrFrameCodecTest, EncodersOrIntoTheFrameAndSpareShortFrames) {
    Frame frame{};
    EncodeXrOnOff(frame, 1);
    EncodeXrMode(frame, kXrModeCool);
    EncodeXrSetPoint(frame, 22.0f, 1.0f);
    EncodeXrOnOff(frame, 0);  // bits only ever added
    // The later "off" adds only bit 1, which was already set, so the earlier "on" stays; a new
    // request needs a fresh frame.
    EXPECT_EQ(frame[6], 0x03);
    EXPECT_EQ(frame[7], 0x12);
    EXPECT_EQ(frame[11], 22);
    EXPECT_EQ(frame[12], 0x80);

    // Each frame ends just before the last byte its encoder needs: 12, 6 and 8. The mode's frame
    // does have byte 7, yet that must stay 0 as well.
    std::array<uint8_t, 12> short_frame{};
    EncodeXrSetPoint(short_frame, 22.0f, 1.0f);
    EncodeXrOnOff(std::span<uint8_t>(short_frame).first(6), 1);
    EncodeXrMode(std::span<uint8_t>(short_frame).first(8), kXrModeCool);
    EXPECT_EQ(short_frame, (std::array<uint8_t, 12>{}));
}

}  // namespace
