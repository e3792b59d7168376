// The indoor-type units' own sections: their lines.
#include "points/network/inner/inner_sections.h"

#include <gtest/gtest.h>

#include <cstring>

#include "points/core/textblock/textblock_test_support.h"
#include "tests/support/text_block_writer.h"

namespace {

using InnerSections = TextBlockTest;

TempValue_t Temp(float value) {
    return TempValue_t::FromFloat(value);
}

TEST_F(InnerSections, StoredOperationKeepsWhatTheSectionDoesNotCarry) {
    XrInnerOperation_t op;
    op.on_off = 1;
    op.mode = 4;
    op.set_point = 24.5f;
    // One value for each of the 14 one-byte steps of kInSSteps, in their order, starting at
    // on_off_given.
    const uint8_t bytes[14] = {255, 1, 1, 1, 0, 1, 2, 1, 1, 1, 1, 3, 1, 100};
    // The copy runs on past on_off_given, so it relies on the 14 byte fields lying next to each
    // other in the order of the steps, with no padding between them.
    std::memcpy(&op.on_off_given, bytes, sizeof bytes);
    TextBlockWriter expected;
    expected.Head("InS", 0).Int(1).Int(4).Line("24.5");
    for (const uint8_t b : bytes) {
        // The section writes these bytes as signed numbers, so the first one, 255, is expected as
        // the line -1.
        expected.Int(static_cast<int8_t>(b));
    }
    expected.End("InS");
    CheckLayoutSection(op, expected.Text(), kInS);

    // Bytes 12 to 31 and 46 to 55 are not in the section.
    XrInnerOperation_t held;
    // These fields have no step in kInSSteps. They get their values before the load, and the
    // expected record is op with the same values added, so the comparison fails if the load resets
    // one of them or misses a field it should read.
    held.set_point_step = 7;
    held.limits.cooling_limit_on = 1;
    held.setback_kind = 1;
    held.limits_given = 1;
    held.carried[2] = 9;
    XrInnerOperation_t loaded = op;
    loaded.set_point_step = 7;
    loaded.limits = held.limits;
    loaded.setback_kind = 1;
    loaded.limits_given = 1;
    loaded.carried[2] = 9;
    auto stream = Reader(expected.Text());
    ASSERT_EQ(LoadSection(kInS, *stream, &held), 1);
    EXPECT_TRUE(held == loaded);
}

TEST_F(InnerSections, SetPointLimitsAreRoundedAndClamped) {
    // The temperatures stand in the order cooling upper, cooling lower, heating upper, heating
    // lower. A zero temperature is expected as "-0.0", sign included.
    const LimS_t limits{1, 0, Temp(28.5f), Temp(-12.3f), Temp(30.0f), Temp(0.0f)};
    CheckLayoutSection(limits,
                       TextBlockWriter()
                           .Head("LimS", 0)
                           .Int(1)
                           .Int(0)
                           .Line("28.5")
                           .Line("-12.3")
                           .Line("30.0")
                           .Line("-0.0")
                           .End("LimS")
                           .Text(),
                       kLimS);
    // Lines that are out of range or not a number do not make the load fail. 200.0 is cut to
    // 127.9, -1e30 to -127.9, 21.26 is rounded to 21.3, and the text "x" comes back as -1.0.
    auto stream = Reader(TextBlockWriter()
                             .Head("LimS", 0)
                             .Int(0)
                             .Int(1)
                             .Line("200.0")
                             .Line("-1e30")
                             .Line("21.26")
                             .Line("x")
                             .End("LimS")
                             .Text());
    LimS_t back;
    ASSERT_EQ(LoadSection(kLimS, *stream, &back), 1);
    EXPECT_EQ(back.cooling_upper.GetFloat(), 127.9f);
    EXPECT_EQ(back.cooling_lower.GetFloat(), -127.9f);
    EXPECT_EQ(back.heating_upper.GetFloat(), 21.3f);
    EXPECT_EQ(back.heating_lower.GetFloat(), -1.0f);
    // Saving the loaded record writes the corrected values, so the original lines are not
    // restored.
    EXPECT_EQ(Saved([&](CUtlFFSStream& s) { return SaveSection(kLimS, &back, s); }),
              TextBlockWriter()
                  .Head("LimS", 0)
                  .Int(0)
                  .Int(1)
                  .Line("127.9")
                  .Line("-127.9")
                  .Line("21.3")
                  .Line("-1.0")
                  .End("LimS")
                  .Text());
}

}  // namespace
