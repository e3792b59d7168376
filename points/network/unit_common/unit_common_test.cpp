// The components that every indoor-type kind shares: the decoders of the
// fan step, the capability reply and the side, the fan codes and the
// airflow frame, and the restore table.
#include <gtest/gtest.h>

#include <vector>

#include "points/core/point_test_support.h"
#include "points/network/unit_common/unit_frames.h"
#include "points/network/unit_common/unit_restore.h"
#include "points/network/unit_common/unit_status_decode.h"

namespace {

// Each row lists the steps expected for codes 0 to 7. On a two-step unit codes 3 and 4 already
// give step 2, since step 1 does not exist there, while code 0 differs only between the plain
// capabilities and those with 100 added. Capability 0 matches no row of the decoder's table, so
// every code must give 255.
TEST(UnitStatusDecode, FanStepByCapabilityAndCode) {
    // Codes 0..7 for each capability.
    const struct {
        int32_t capability;
        std::vector<int32_t> steps;
    } cases[] = {
        {2, {0, 0, 0, 1, 1, 2, 2, 2}},
        {1, {0, 0, 0, 2, 2, 2, 2, 2}},
        {102, {100, 0, 0, 1, 1, 2, 2, 2}},
        {101, {100, 0, 0, 2, 2, 2, 2, 2}},
        {0, {255, 255, 255, 255, 255, 255, 255, 255}},
    };
    for (const auto& c : cases) {
        for (int32_t code = 0; code < 8; ++code) {
            EXPECT_EQ(DecodeXrFanStep(c.capability, code), c.steps[code])
                << c.capability << " " << code;
        }
    }
}

TEST(UnitStatusDecode, CapabilityReplyAndAutomaticStep) {
    // 0xA0 has bit 7 set and 2 in bits 4-6, which gives capability 1; bit 3 of the second byte
    // (0x08) then adds 100.
    EXPECT_EQ(DecodeXrCapsReplyFanCap(0xA0, 0x00), 1);  // n = 2
    EXPECT_EQ(DecodeXrCapsReplyFanCap(0xA0, 0x08), 101);
    EXPECT_EQ(DecodeXrCapsReplyFanCap(0xB0, 0x08), 102);  // n = 3
    // A single step counts as no fan control, so the automatic bit must not turn the 0 into 100.
    EXPECT_EQ(DecodeXrCapsReplyFanCap(0x90, 0x08), 0);    // n = 1
    EXPECT_EQ(DecodeXrCapsReplyFanCap(0x30, 0x00), 0);    // bit 7 clear
    EXPECT_EQ(ApplyXrAutoFanStep(102, false), 2);
    EXPECT_EQ(ApplyXrAutoFanStep(1, true), 101);
    // Applying the flag to a capability that already carries its 100 must not add it twice.
    EXPECT_EQ(ApplyXrAutoFanStep(101, true), 101);
    EXPECT_EQ(ApplyXrAutoFanStep(0, true), 0);
}

// The two decoders read the same bytes differently. Code 1 alone settles the side as 2, yet the
// summary still looks at byte 8 and finds 0 there, hence 4096. Code 7 with byte 8 at 1 is the
// reverse: no side, but summary 2.
TEST(UnitStatusDecode, SideAndSummaryModeOfAPolledBlock) {
    const struct {
        uint8_t code7;
        uint8_t code8;
        int32_t side;
        int32_t summary;
    } cases[] = {
        {1, 0, 2, 4096}, {2, 0, 1, 4096}, {6, 1, 2, 2},  {6, 2, 1, 4},
        {6, 3, 0, 4096}, {0, 1, 0, 1},    {4, 2, 0, 32}, {7, 1, 0, 2},
    };
    for (const auto& c : cases) {
        uint8_t block[kXrPollBlockSize] = {};
        block[7] = c.code7;
        block[8] = c.code8;
        EXPECT_EQ(DecodeXrHeatCoolState(XrPollBlock(block)), c.side) << int(c.code7);
        EXPECT_EQ(DecodeXrSummaryMode(XrPollBlock(block)), c.summary) << int(c.code7);
    }
}

TEST(UnitStatusDecode, SetPointRangeOfTheStatusReport) {
    uint8_t status[kXrStatus22Size] = {};
    status[8] = 30;
    status[9] = 18;
    status[10] = 28;
    status[11] = 0x85;  // -5
    TempValue_t range[4];
    DecodeXrSetPointRange(XrStatus22(status), range);
    EXPECT_EQ(range[0], TempValue_t::FromInt(30));
    EXPECT_EQ(range[1], TempValue_t::FromInt(18));
    EXPECT_EQ(range[3], TempValue_t::FromInt(-5));
    // The same array is reused, so these checks also show that the defaults replace values decoded
    // earlier.
    DefaultXrSetPointRange(range);
    EXPECT_EQ(range[0], TempValue_t::FromInt(127));
    EXPECT_EQ(range[1], TempValue_t::FromInt(-127));
}

// The step is passed in and out, so step_after is checked as well: capability 1 with step 1 gives
// code 5 and leaves 2 behind. An unknown capability gives 4 even for the automatic step, as in the
// row for capability 3.
TEST(UnitFrames, LocalFanCodesByCapability) {
    const struct {
        int32_t capability;
        uint8_t step;
        uint8_t code;
        uint8_t step_after;
    } cases[] = {
        {2, 0, 1, 0},   {2, 1, 3, 1},     {2, 2, 5, 2},       {2, 100, 1, 100}, {2, 7, 1, 7},
        {1, 0, 1, 0},   {1, 1, 5, 2},     {1, 2, 5, 2},       {1, 100, 1, 100}, {102, 0, 1, 0},
        {102, 1, 3, 1}, {102, 2, 5, 2},   {102, 100, 0, 100}, {101, 1, 5, 2},   {101, 100, 0, 100},
        {0, 1, 4, 1},   {3, 100, 4, 100},
    };
    for (const auto& c : cases) {
        // The function may rewrite its argument, so it gets a copy and the table row stays intact
        // for the messages.
        uint8_t step = c.step;
        EXPECT_EQ(XrLocalFanCode(c.capability, step), c.code) << c.capability << " " << int(c.step);
        EXPECT_EQ(step, c.step_after) << c.capability << " " << int(c.step);
    }
    EXPECT_EQ(XrRemoteFanCode(1), 3);
    EXPECT_EQ(XrRemoteFanCode(2), 5);
    EXPECT_EQ(XrRemoteFanCode(100), 0);
    EXPECT_EQ(XrRemoteFanCode(0), 1);
}

// An unknown stored state changes only the returned request, 255 instead of 1; the set point and
// the rest are still copied. A mode outside the table must leave the restore operation as it was
// constructed.
TEST(UnitRestore, ModeZeroCopiesTheStoredOperation) {
    XrInnerOperation_t stored;
    stored.on_off_given = 255;
    stored.set_point = 22.5f;
    XrInnerOperation_t restore;
    EXPECT_EQ(ApplyWatRestoreMode(0, stored, restore), 255);
    EXPECT_EQ(restore, stored);
    XrInnerOperation_t untouched;
    EXPECT_EQ(ApplyWatRestoreMode(9, stored, untouched), kNoRestoreRequest);
    EXPECT_EQ(untouched, XrInnerOperation_t{});
}

}  // namespace
