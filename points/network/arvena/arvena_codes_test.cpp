// The desiccant ventilator's encodings: the setting's bytes of the unit
// command frame and of the polled block, the value command and the
// extended setting.
#include "points/network/arvena/arvena_codes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// The four U codes step by 0x10 from 0x80, and both 3 and 8 give the last one. A V/W byte is 0x80
// plus three times V's place plus W's place, the places of 1, 2 and 4 being 0, 1 and 2. So V 2
// with W 4 gives 3 + 2 = 5, and V 7 counts as the last place.
TEST(ArvenaCodes, SettingBytes) {
    EXPECT_EQ(XrArvenaUCode(1), 0x80);
    EXPECT_EQ(XrArvenaUCode(2), 0x90);
    EXPECT_EQ(XrArvenaUCode(4), 0xA0);
    EXPECT_EQ(XrArvenaUCode(3), 0xB0);
    EXPECT_EQ(XrArvenaUCode(8), 0xB0);
    EXPECT_EQ(XrArvenaVWCode(2, 4), 0x85);
    EXPECT_EQ(XrArvenaVWCode(1, 1), 0x80);
    EXPECT_EQ(XrArvenaVWCode(7, 2), 0x87);
}

TEST(ArvenaCodes, CurrentSettingFromThePolledBytes) {
    struct Case {
        uint8_t byte28;
        uint8_t byte29;
        int32_t u;
        int32_t v;
        int32_t w;
        uint8_t f;
    };
    // Only the low four bits of byte29 count: 0xF7 reads as 7 = 2 * 3 + 1, hence V 4 and W 2.
    const Case cases[] = {
        {0x00, 0x00, 1, 1, 1, 0}, {0x12, 0x04, 2, 2, 2, 1}, {0x20, 0x05, 4, 2, 4, 0},
        {0x30, 0x08, 8, 4, 4, 0}, {0x02, 0x06, 1, 4, 1, 1}, {0x00, 0xF7, 1, 4, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.byte29);
        XrArvenaState_t state;
        DecodeXrArvenaSetting(c.byte28, c.byte29, state);
        EXPECT_EQ(state.u, c.u);
        EXPECT_EQ(state.v, c.v);
        EXPECT_EQ(state.w, c.w);
        EXPECT_EQ(state.flag_f, c.f);
    }
}

TEST(ArvenaCodes, ValueCommandBytes) {
    struct Case {
        XrArvenaValueCmd_t command;
        uint8_t bytes[4];
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The second byte holds the tenths and, for a negative value, 0x40. The 0x80 in 0x83 comes
    // from the command's first field, not from the sign. Magnitudes stop at 127.9, infinity
    // included.
    const Case cases[] = {
        {{0, 1, 22.46f, 0, 0, 0}, {22, 5, 0x00, 0}},
        {{1, 2, -3.04f, 1, 0, 1}, {0x83, 0x40, 0x84, 1}},
        {{0, 3, 200.0f, 0, 1, 0}, {127, 9, 0x08, 2}},
        {{0, 1, -inf, 0, 0, 0}, {127, 0x49, 0, 0}},
        {{0, 1, nan, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command.value);
        uint8_t bytes[4] = {};
        EncodeXrArvenaValueCmd(c.command, bytes);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(bytes[k], c.bytes[k]) << k;
        }
    }
}

TEST(ArvenaCodes, ExtendedSettingBothWays) {
    uint8_t bytes[3] = {};
    EncodeXrArvenaExtSetting(XrArvenaExtSetting_t{1, 200, 3, 0}, bytes);
    EXPECT_EQ(bytes[0], 0x28);  // the low 8 bits of 296
    EXPECT_EQ(bytes[1], 0x31);
    EXPECT_EQ(bytes[2], 0x0F);
    // The second field is sent with 96 added, so -20 becomes 76. The last field is sent less one
    // in four bits, which makes 0 and 16 both 0x0F.
    EncodeXrArvenaExtSetting(XrArvenaExtSetting_t{0, -20, 15, 16}, bytes);
    EXPECT_EQ(bytes[0], 76);
    EXPECT_EQ(bytes[1], 0xF0);
    EXPECT_EQ(bytes[2], 0x0F);
    const uint8_t reply[3] = {76, 0xF1, 0x03};
    EXPECT_TRUE(DecodeXrArvenaExtSetting(reply) == (XrArvenaExtSetting_t{1, -20, 15, 4}));
}

}  // namespace
