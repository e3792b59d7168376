// The command data of the hot-water frames: the tank's settings and
// schedule, and the post-heater's set point.
#include "managers/hws/points/hws_frames.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

TEST(HwsFramesTest, TankSettings) {
    // The settings are listed as mode, percentage, tank flag, a part the frame does not use, the
    // two set values and the setting bits. In the second case mode 1 and flag 0 give 0x0F | 0x30 =
    // 0x3F, and of bits 7 only the low two remain, giving 0x0C + 3 = 0x0F.
    const struct {
        const char* what;
        HwsTankSetting_t setting;
        std::array<uint8_t, 7> bytes;  // bytes 7, 9, 10, 11, 15, 16, 17
    } cases[] = {
        {"flag 1, 70 and 60",
         {0, 30, 1, {}, 70.0f, 60.0f, 0},
         {0x22, 0x13, 70, 0x80, 0xBC, 0x80, 0x0C}},
        {"mode 1, flag 0, tenths, bits",
         {1, 100, 0, {}, 45.5f, 12.3f, 7},
         {0x3F, 0x1A, 45, 0x85, 0x8C, 0x83, 0x0F}},
        {"mode 3, a percentage beyond 100",
         {3, 250, 0, {}, 0.0f, -5.2f, 2},
         {0x3B, 0x1A, 0, 0xC0, 0x85, 0xC2, 0x0E}},
        {"another mode, a negative percentage",
         {4, -9, 2, {}, -1.0f, 127.9f, 0},
         {0x22, 0x10, 1, 0xC0, 0xFF, 0x89, 0x0C}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The frame starts as zeros, so a byte the builder should leave alone shows up below if it
        // is written.
        std::array<uint8_t, kHwsTankSettingFrameSize> frame{};
        FillHwsTankSettingFrame(frame, c.setting);
        EXPECT_EQ(frame[6], 0x40);
        const std::array<uint8_t, 7> bytes = {frame[7],  frame[9],  frame[10], frame[11],
                                              frame[15], frame[16], frame[17]};
        EXPECT_EQ(bytes, c.bytes);
        for (int32_t n : {8, 12, 13, 14, 18, 24}) {
            EXPECT_EQ(frame[n], 0) << n;
        }
    }
}

TEST(HwsFramesTest, Schedule) {
    uint8_t first[kHwsHourlyTableSize] = {};
    uint8_t second[kHwsHourlyTableSize] = {};
    // 59 / 10 = 5 and 70 / 10 = 7 share byte 9 as 0x57.
    first[0] = 59;
    second[0] = 70;
    first[23] = 200;  // beyond four bits: only its own half is written
    // Below 10 the division gives 0, so this half of the byte stays empty.
    second[23] = 9;
    std::array<uint8_t, kHwsScheduleFrameSize> frame{};
    FillHwsScheduleFrame(frame, 14, 35, first, second);
    EXPECT_EQ(frame[6], 0x41);
    EXPECT_EQ(frame[7], 14);
    EXPECT_EQ(frame[8], 35);
    EXPECT_EQ(frame[9], 0x57);
    EXPECT_EQ(frame[10], 0);
    // Hour 23 lies at 9 + 23 = 32. 200 / 10 is 20, or 0x14, of which the low four bits are kept,
    // hence 0x40.
    EXPECT_EQ(frame[32], 0x40);
    // The first byte after the 24 hours is not written.
    EXPECT_EQ(frame[33], 0);
}

TEST(HwsFramesTest, PostHeaterSetPoint) {
    // Each setting is the group value, then the set value. State 1 with group value 3 still gives
    // 2 in byte 6, which shows that the state goes first. For -300 the magnitude stops at 127.9,
    // so byte 11 is 127 and byte 12 is 0x80 + 0x40 + 9 = 0xC9.
    const struct {
        const char* what;
        int32_t op_state;
        HwsPostHeaterSetting_t setting;
        bool option;
        std::array<uint8_t, 4> bytes;  // bytes 6, 11, 12, 15
    } cases[] = {
        {"state 0, group value 0", 0, {0, 55.0f}, false, {2, 55, 0x80, 0}},
        {"state 0, group value 3", 0, {3, 55.4f}, true, {3, 55, 0x80, 0x80}},
        {"state 0, group value 1, half up", 0, {1, 40.5f}, false, {3, 41, 0x80, 0}},
        {"state 1 before the group value", 1, {3, -4.6f}, false, {2, 5, 0xC0, 0}},
        {"state 3", 3, {0, 127.4f}, false, {3, 127, 0x80, 0}},
        {"a magnitude above 127.9", 0, {0, -300.0f}, false, {2, 127, 0xC9, 0}},
        {"not a number", 0, {0, std::nanf("")}, false, {2, 0, 0x80, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Byte 15 is written only when the option is on, so its expected 0 otherwise comes from
        // this zeroed frame.
        std::array<uint8_t, kHwsPostHeaterFrameSize> frame{};
        FillHwsPostHeaterFrame(frame, c.op_state, c.setting, c.option);
        const std::array<uint8_t, 4> bytes = {frame[6], frame[11], frame[12], frame[15]};
        EXPECT_EQ(bytes, c.bytes);
    }
}

}  // namespace
