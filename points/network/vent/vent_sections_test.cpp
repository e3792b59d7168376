// The ventilator's own section: its lines.
#include "points/network/vent/vent_sections.h"

#include <gtest/gtest.h>

#include "points/core/textblock/textblock_test_support.h"
#include "tests/support/text_block_writer.h"

namespace {

using VentSections = TextBlockTest;

TEST_F(VentSections, VentilationSettingKeepsTheLowEightBitsWithTheirSign) {
    const XrVentSetting_t setting{1, -2, 0, 127};
    // All four inputs lie within -128..127, so cutting each int to its low eight bits loses
    // nothing and the section can be checked in both directions with the same numbers.
    CheckLayoutSection(
        setting,
        TextBlockWriter().Head("VentS", 0).Int(1).Int(-2).Int(0).Int(127).End("VentS").Text(),
        kVentS);
    // 4096 is 0x1000, whose low byte is 0; 200 is 0xC8, which as a signed byte is 200 - 256 = -56.
    auto stream = Reader(
        TextBlockWriter().Head("VentS", 0).Int(4096).Int(2).Int(1).Int(200).End("VentS").Text());
    XrVentSetting_t back;
    ASSERT_EQ(LoadSection(kVentS, *stream, &back), 1);
    EXPECT_TRUE(back == (XrVentSetting_t{0, 2, 1, -56}));
}

}  // namespace
