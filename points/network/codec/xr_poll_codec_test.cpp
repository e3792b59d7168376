// The decoders of the polled status: the modes, the errors, the values of
// the indoor-type units, and the no-data answers for the point's own block
// while no polled status has been received.
#include "points/network/codec/xr_poll_codec.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "points/core/loader/point_config.h"
#include "points/network/base/xr_test_point.h"

namespace {

using Bytes = std::initializer_list<std::pair<int32_t, uint8_t>>;

// Bytes that are not listed stay 0, so a case names only what it tests. Offsets are not range
// checked and must lie below kXrPollBlockSize; a repeated offset keeps the last value.
std::array<uint8_t, kXrPollBlockSize> Block(Bytes bytes) {
    std::array<uint8_t, kXrPollBlockSize> block{};
    for (const auto& [offset, value] : bytes) {
        block[offset] = value;
    }
    return block;
}

// Every decoder that has an own-block rule, as an int of the point and block.
struct OwnBlockCase {
    const char* name;
    std::function<int32_t(CPntXrAbst*, XrPollBlock)> decode;
    Bytes bytes;
    int32_t decoded;  // of a copy, or of the own block once received
    int32_t no_data;  // of the own block while none was received
};

// The same bytes are decoded four ways: as the point's own block before a valid poll, as a copy at
// another address, as the own block without a point, and as the own block once marked valid. Only
// the first may give the no-data value, so the rule depends on whose storage is read and not on
// its content.
TEST(XrPollCodecTest, OwnBlockAnswersNoDataUntilReceived) {
    const OwnBlockCase cases[] = {
        {"on/off", CPntXrAbst::GetOnOffFromStatus, {{6, 0x01}}, 1, 2},
        {"mode",
         [](CPntXrAbst* p, XrPollBlock b) { return DecodeXrMode(b, p); },
         {{7, 0x02}},
         kXrModeCool,
         kXrModeUnknown},
        {"sub-mode", DecodeXrSubMode, {{8, 0x07}}, kXrModeDry, kXrModeUnknown},
        {"error kind",
         [](CPntXrAbst* p, XrPollBlock b) { return DecodeXrError(p, b).kind; },
         {{9, 0x01}, {10, 0x10}},
         3,
         0},
        {"set point tenths",
         [](CPntXrAbst* p, XrPollBlock b) {
             // Adding 0.5 before the cast absorbs float error: 0x19 0x85 is 25 + 0.5 = 25.5, times
             // 10 is 255. It rounds correctly only for values that are not negative, which holds
             // here.
             return static_cast<int32_t>(GetXrPollSetPoint(p, b) * 10.0f + 0.5f);
         },
         {{13, 0x19}, {14, 0x85}},
         255,
         0},
        {"flag 17", GetXrPollFlag17, {{17, 0x02}}, 1, 0},
        {"value 15", GetXrPollValue15, {{15, 0x0D}}, 5, 0},
        {"value 16", GetXrPollValue16, {{16, 0xF9}}, 9, 0},
        {"value 18", GetXrPollValue18, {{18, 0x02}}, 1, 0},
        {"flag 26", GetXrPollFlag26, {{26, 0x01}}, 1, -1},
    };
    for (const OwnBlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestXrPoint point;
        // Poll stores the bytes but leaves the point without a valid poll, which is the state the
        // no-data answer needs.
        point.Poll(c.bytes);
        const std::array<uint8_t, kXrPollBlockSize> copy = Block(c.bytes);
        EXPECT_EQ(c.decode(&point, point.GetPollBlock()), c.no_data);
        EXPECT_EQ(c.decode(&point, copy), c.decoded);
        // Without a point there is nothing to compare the block with, so even the own block is
        // decoded.
        EXPECT_EQ(c.decode(nullptr, point.GetPollBlock()), c.decoded);
        // This has to come after the no-data check, because from here on the own block is read
        // like a copy.
        point.SetPollValid(1);
        EXPECT_EQ(c.decode(&point, point.GetPollBlock()), c.decoded);
    }
}

// Byte 8 alone decides the sub-mode, whatever byte 7 says. Byte 7 codes 3 and 5 take the mode from
// byte 8: 0x13 has low bits 3, and byte 8 value 2 makes it automatic cooling. Code 6 keeps mode 16
// while its heating or cooling side still follows byte 8. Code 8 decodes as cooling, yet has no
// heating or cooling side.
TEST(XrPollCodecTest, Modes) {
    struct Case {
        uint8_t byte7;
        uint8_t byte8;
        int32_t mode;
        int32_t sub_mode;
        int32_t heat_cool;
    };
    const Case cases[] = {
        {0x00, 0x00, kXrMode1, kXrMode1, kXrModeUnknown},
        {0x01, 0x00, kXrModeHeat, kXrMode1, kXrModeHeat},
        {0x02, 0x00, kXrModeCool, kXrMode1, kXrModeCool},
        {0x03, 0x01, kXrModeAutoHeat, kXrModeHeat, kXrModeHeat},
        {0x13, 0x02, kXrModeAutoCool, kXrModeCool, kXrModeCool},  // upper bits ignored
        {0x03, 0x04, kXrMode32, kXrMode32, kXrModeUnknown},       // through the sub-mode
        {0x03, 0x06, kXrMode16, kXrMode16, kXrModeUnknown},
        {0x03, 0x03, kXrModeUnknown, kXrModeUnknown, kXrModeUnknown},
        {0x04, 0x01, kXrMode32, kXrModeHeat, kXrModeUnknown},
        {0x05, 0x07, kXrModeDry, kXrModeDry, kXrModeUnknown},
        {0x06, 0x01, kXrMode16, kXrModeHeat, kXrModeHeat},
        {0x06, 0x02, kXrMode16, kXrModeCool, kXrModeCool},
        {0x06, 0x04, kXrMode16, kXrMode32, kXrModeUnknown},
        {0x07, 0x02, kXrModeDry, kXrModeCool, kXrModeUnknown},
        {0x08, 0x02, kXrModeCool, kXrModeCool, kXrModeUnknown},
        {0x0E, 0x05, kXrModeUnknown, kXrModeUnknown, kXrModeUnknown},
        {0x0F, 0x01, kXrModeUnknown, kXrModeHeat, kXrModeUnknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "byte 7 " << int{c.byte7} << " byte 8 " << int{c.byte8});
        // Both bytes are set together because DecodeXrMode and DecodeXrHeatCool may need byte 8 as
        // well as byte 7. The null point keeps the own-block rule out of this test.
        const auto block = Block({{7, c.byte7}, {8, c.byte8}});
        EXPECT_EQ(DecodeXrMode(block, nullptr), c.mode);
        EXPECT_EQ(DecodeXrSubMode(nullptr, block), c.sub_mode);
        EXPECT_EQ(DecodeXrHeatCool(block), c.heat_cool);
    }
}

// DecodeXrHeatCool takes no point, so it cannot tell an unread block. A caller that needs the
// no-data answer has to check for itself.
TEST(XrPollCodecTest, HeatCoolReadsTheOwnBlockAsItIs) {
    TestXrPoint point;
    point.Poll({{7, 0x01}});
    EXPECT_EQ(DecodeXrHeatCool(point.GetPollBlock()), kXrModeHeat);
}

// The error decoders ask the point configuration for the detection level, so each test registers
// its own answers. TearDown removes them before answers_ is destroyed, which keeps a dangling
// pointer from reaching later tests.
class XrErrorCodecTest : public testing::Test {
protected:
    void SetUp() override { SetPointConfigAnswers(&answers_); }
    void TearDown() override { SetPointConfigAnswers(nullptr); }
    // Registered by address, so a case can change a setting after SetUp and the next decode sees
    // it.
    PointConfigAnswers answers_;
};

// The code is masked with 0xF001 and the sub-code's low four bits go to bits 24-27: 0x1003 becomes
// 0x1001, and sub-code 0xF5 adds 0x05000000, giving 0x05001001. The error counts only if a flag of
// bits 0-4 is set and the masked code is not 0. Bit 0 outranks the other flags.
TEST_F(XrErrorCodecTest, UnitError) {
    struct Case {
        uint8_t flags;
        uint16_t code;
        uint8_t sub_code;
        bool level3;
        XrErrorPair_t pair;
    };
    const Case cases[] = {
        {0x01, 0x1003, 0x05, true, {3, 0x05001001}},  // bit 1 of the code is cleared
        {0x01, 0x1003, 0xF5, true, {3, 0x05001001}},  // only the sub-code's low bits
        {0x08, 0x0002, 0x00, true, {0, 0}},           // no bit of 0xF001
        {0x00, 0x1001, 0x00, true, {0, 0}},           // no flag
        {0x20, 0x1001, 0x00, true, {0, 0}},           // bit 5 is no flag
        {0x02, 0x0001, 0x00, true, {3, 0x0001}},      {0x04, 0x8000, 0x00, false, {2, 0x8000}},
        {0x08, 0x2001, 0x01, false, {1, 0x01002001}}, {0x10, 0xF003, 0x00, true, {1, 0xF001}},
        {0x1F, 0x4000, 0x00, false, {3, 0x4000}},  // bit 0 wins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << int{c.flags} << " code " << c.code);
        // Must be set before the decode below, since the level can decide the kind reported.
        answers_.error_detect_level3 = c.level3;
        const auto block = Block({{9, c.flags},
                                  {10, static_cast<uint8_t>(c.code >> 8)},
                                  {11, static_cast<uint8_t>(c.code)},
                                  {12, c.sub_code}});
        EXPECT_EQ(DecodeXrError(nullptr, block), c.pair);
    }
}

// The code joins byte 13 with the low six bits of byte 15 shifted left by two: 0x12 and 0x3F give
// 0x12FC, and 0xC1 keeps only 1, giving 0x1204. Bit 5 of byte 12 gives kind 3 at level 3 and kind
// 2 otherwise, and it outranks bit 4.
TEST_F(XrErrorCodecTest, OuterUnitError) {
    struct Case {
        uint8_t flags;  // byte 12
        uint8_t high;   // byte 13
        uint8_t low;    // byte 15
        bool level3;
        XrErrorPair_t pair;  // from {9, 9}
    };
    const Case cases[] = {
        {0x0F, 0xF0, 0x01, true, {9, 9}},  // no flag of bits 4-7: left as it was
        {0x10, 0x0F, 0xFF, true, {0, 0}},  // no bit of 0xF000
        {0x10, 0x12, 0x3F, true, {1, 0x12FC}},
        {0x20, 0x12, 0xC1, true, {3, 0x1204}},  // bits 6-7 of the low byte dropped
        {0x20, 0x12, 0x01, false, {2, 0x1204}},
        {0x40, 0x80, 0x00, false, {3, 0x8000}},
        {0x80, 0x80, 0x00, false, {3, 0x8000}},
        {0x30, 0x80, 0x00, false, {2, 0x8000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << int{c.flags});
        answers_.error_detect_level3 = c.level3;
        std::array<uint8_t, 16> block{};
        block[12] = c.flags;
        block[13] = c.high;
        block[15] = c.low;
        // {9, 9} is no real result, so a pair left alone can be told from one that was set to {0,
        // 0}.
        XrErrorPair_t pair{9, 9};
        DecodeXrOuterError(block, pair);
        EXPECT_EQ(pair, c.pair);
    }
    // A block too short to hold byte 15 is not read.
    const std::array<uint8_t, 15> short_block{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x10, 0x80, 0};
    XrErrorPair_t pair{9, 9};
    // With one more byte this block would report an error, as byte 12 has flag 0x10 and byte 13
    // has 0x80. The unchanged pair therefore shows the length check and not a missing flag.
    DecodeXrOuterError(short_block, pair);
    EXPECT_EQ(pair, (XrErrorPair_t{9, 9}));
}

// Bytes with surplus bits show the masks: 0xFF gives 7 in byte 15 and 15 in byte 16, 0xFD leaves
// bit 1 of byte 17 clear, and 0x0A in byte 18 has low bits 2, which give 1.
TEST(XrPollCodecTest, PolledValues) {
    struct Case {
        Bytes bytes;
        float set_point;
        int32_t value15;
        int32_t value16;
        int32_t value18;
        int32_t flag17;
        int32_t flag26;
    };
    const Case cases[] = {
        {{}, 0.0f, 0, 0, 0, 0, 0},
        {{{13, 0x03}, {14, 0xC0}, {15, 0xFF}, {16, 0xFF}, {17, 0xFD}, {18, 0x06}, {26, 0xFE}},
         -3.0f,
         7,
         15,
         -1,
         0,
         0},
        {{{13, 0x7F}, {14, 0x89}, {17, 0x02}, {18, 0x0A}, {26, 0x01}}, 127.9f, 0, 0, 1, 1, 1},
        {{{18, 0x07}}, 0.0f, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const auto block = Block(c.bytes);
        EXPECT_FLOAT_EQ(GetXrPollSetPoint(nullptr, block), c.set_point);
        EXPECT_EQ(GetXrPollValue15(nullptr, block), c.value15);
        EXPECT_EQ(GetXrPollValue16(nullptr, block), c.value16);
        EXPECT_EQ(GetXrPollValue18(nullptr, block), c.value18);
        EXPECT_EQ(GetXrPollFlag17(nullptr, block), c.flag17);
        EXPECT_EQ(GetXrPollFlag26(nullptr, block), c.flag26);
    }
}

}  // namespace
