/*
 * Compares each unit and point section with the exact lines it must have in the text. A case fills
 * a record, writes the expected block with TextBlockWriter, and passes both to CheckSection
 * together with the section's saver and loader. Where loading has to change or tolerate something,
 * the case builds a separate stream with Reader from text a saver would not produce, such as
 * values out of range or a missing line. The fixture also counts fatal calls, which the unframed
 * binary values must not cause.
 */
#include "points/core/textblock/unit_sections.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "points/core/textblock/textblock_test_support.h"
#include "tests/support/text_block_writer.h"

namespace {

using UnitSections = TextBlockTest;

TempValue_t Temp(float value) { return TempValue_t::FromFloat(value); }

TEST_F(UnitSections, StoredOperationKeepsWhatTheSectionDoesNotCarry) {
    XrInnerOperation_t op;
    op.on_off = 1;
    op.mode = 4;
    op.set_point = 24.5f;
    // In field order: on_off_given is 255, rkk_given is 1, 0, 1, rkk_value is 2, 1, 1, and
    // fan_step is 100. The 255 is there to test the sign.
    const uint8_t bytes[14] = {255, 1, 1, 1, 0, 1, 2, 1, 1, 1, 1, 3, 1, 100};
    // Fills fourteen fields in one copy, which relies on on_off_given to fan_step lying next to
    // each other in the record, in the order of the section's lines.
    std::memcpy(&op.on_off_given, bytes, sizeof bytes);
    TextBlockWriter expected;
    expected.Head("InS", 0).Int(1).Int(4).Line("24.5");
    for (const uint8_t b : bytes) {
        // The section writes bytes as signed numbers, so 255 is expected as -1; the other values
        // are below 128 and stay as they are.
        expected.Int(static_cast<int8_t>(b));
    }
    expected.End("InS");
    CheckSection(op, expected.Text(), SaveInSBlock, LoadInSBlock);

    // Bytes 12 to 31 and 46 to 55 are not in the section.
    XrInnerOperation_t held;
    // None of these fields has a step in the section. They get values other than the defaults
    // before the load, so that a loader which cleared the record would be noticed.
    held.set_point_step = 7;
    held.limits.cooling_limit_on = 1;
    held.setback_kind = 1;
    held.limits_given = 1;
    held.carried[2] = 9;
    // The expected result is a mixture: the section's fields come from op, the others from what
    // held contained before the load.
    XrInnerOperation_t loaded = op;
    loaded.set_point_step = 7;
    loaded.limits = held.limits;
    loaded.setback_kind = 1;
    loaded.limits_given = 1;
    loaded.carried[2] = 9;
    auto stream = Reader(expected.Text());
    ASSERT_EQ(LoadInSBlock(*stream, held), 1);
    // Comparing whole records also catches a write to a field that the test does not name.
    EXPECT_TRUE(held == loaded);
}

TEST_F(UnitSections, SetPointLimitsAreRoundedAndClamped) {
    // The last limit is zero, and the expected text for it is "-0.0", not "0.0".
    const LimS_t limits{1, 0, Temp(28.5f), Temp(-12.3f), Temp(30.0f), Temp(0.0f)};
    CheckSection(limits,
                 TextBlockWriter()
                     .Head("LimS", 0)
                     .Int(1).Int(0).Line("28.5").Line("-12.3").Line("30.0").Line("-0.0")
                     .End("LimS")
                     .Text(),
                 SaveLimSBlock, LoadLimSBlock);
    // Four lines the saver would not write: 200.0 is cut to 127.9, -1e30 to -127.9, 21.26 is
    // rounded to 21.3, and "x", which is no number, reads as -1.0.
    auto stream = Reader(TextBlockWriter()
                             .Head("LimS", 0)
                             .Int(0).Int(1).Line("200.0").Line("-1e30").Line("21.26").Line("x")
                             .End("LimS")
                             .Text());
    LimS_t back;
    ASSERT_EQ(LoadLimSBlock(*stream, back), 1);
    EXPECT_EQ(back.cooling_upper.GetFloat(), 127.9f);
    EXPECT_EQ(back.cooling_lower.GetFloat(), -127.9f);
    EXPECT_EQ(back.heating_upper.GetFloat(), 21.3f);
    EXPECT_EQ(back.heating_lower.GetFloat(), -1.0f);
    // Saving the loaded record gives the corrected values, so the original lines are lost after
    // one load and save.
    EXPECT_EQ(Saved([&](CUtlFFSStream& s) { return SaveLimSBlock(back, s); }),
              TextBlockWriter()
                  .Head("LimS", 0)
                  .Int(0).Int(1).Line("127.9").Line("-127.9").Line("21.3").Line("-1.0")
                  .End("LimS")
                  .Text());
}

TEST_F(UnitSections, VentilationSettingKeepsTheLowEightBitsWithTheirSign) {
    const XrVentSetting_t setting{1, -2, 0, 127};
    CheckSection(setting,
                 TextBlockWriter().Head("VentS", 0).Int(1).Int(-2).Int(0).Int(127).End("VentS").Text(),
                 SaveVentSBlock, LoadVentSBlock);
    // 4096 is 16 times 256, so its low byte is 0; 200 has the top bit of its low byte set and
    // becomes 200 - 256 = -56. The 2 and the 1 pass unchanged.
    auto stream =
        Reader(TextBlockWriter().Head("VentS", 0).Int(4096).Int(2).Int(1).Int(200).End("VentS").Text());
    XrVentSetting_t back;
    ASSERT_EQ(LoadVentSBlock(*stream, back), 1);
    EXPECT_TRUE(back == (XrVentSetting_t{0, 2, 1, -56}));
}

TEST_F(UnitSections, UnitEnables) {
    // The 200 is a byte above 127 and must appear as -56, while the last three numbers are full
    // ints and are written as they are.
    const XrAirhanT_t airhan{{1, 0, 1, 200, 1}, 1, 0, {11, 71, 12}};
    CheckSection(airhan,
                 TextBlockWriter()
                     .Head("AirhanT", 0)
                     .Int(1).Int(0).Int(1).Int(-56).Int(1).Int(1).Int(0).Int(11).Int(71).Int(12)
                     .End("AirhanT")
                     .Text(),
                 SaveAirhanTBlock, LoadAirhanTBlock);
    CheckSection(XrChillerT_t{1, 2, 3, 4},
                 TextBlockWriter().Head("ChillerT", 0).Int(1).Int(2).Int(3).Int(4).End("ChillerT").Text(),
                 SaveChillerTBlock, LoadChillerTBlock);
    // The -1 shows that these flags are carried as plain ints and not reduced to 0 or 1.
    CheckSection(NLightState_t{1, 1, -1, 80},
                 TextBlockWriter().Head("NLightS", 0).Int(1).Int(1).Int(-1).Int(80).End("NLightS").Text(),
                 SaveNLightSBlock, LoadNLightSBlock);
}

TEST_F(UnitSections, IntegerRuns) {
    XrOuterChikuP_t chiku;
    TextBlockWriter chiku_text;
    chiku_text.Head("ChikuP", 0);
    for (int i = 0; i < 10; ++i) {
        // Each index gets a different value, so two swapped steps or a repeated index would change
        // the text.
        chiku.values[i] = 100 + i;
        chiku_text.Int(100 + i);
    }
    CheckSection(chiku, chiku_text.End("ChikuP").Text(), SaveChikuPBlock, LoadChikuPBlock);

    CheckSection(RS485ChikuP_t{{1, 2, 3, 4, 5}},
                 TextBlockWriter()
                     .Head("RS485ChikuP", 0).Int(1).Int(2).Int(3).Int(4).Int(5).End("RS485ChikuP")
                     .Text(),
                 SaveRS485ChikuPBlock, LoadRS485ChikuPBlock);
    CheckSection(ShowcaseP_t{{1, 2, 3}, 4, 5, 6},
                 TextBlockWriter()
                     .Head("ShowcaseP", 0).Int(1).Int(2).Int(3).Int(4).Int(5).Int(6).End("ShowcaseP")
                     .Text(),
                 SaveShowcasePBlock, LoadShowcasePBlock);

    WagoDioProp_t wago;
    TextBlockWriter wago_text;
    wago_text.Head("WagoDioProp", 0);
    for (int i = 0; i < 13; ++i) {
        // Runs from 0 down to -12, which checks the sign as well as the order of the thirteen
        // values.
        wago.values[i] = -i;
        wago_text.Int(-i);
    }
    CheckSection(wago, wago_text.End("WagoDioProp").Text(), SaveWagoDioPropBlock,
                 LoadWagoDioPropBlock);
}

TEST_F(UnitSections, ShowcaseWatchInItsFileOrder) {
    // The initialiser follows the member order: both switches, both delays, then both limits. The
    // text has 1, 12.5, 3, 2, -3.0, 4, so the case fails if the steps are put in member order.
    const ShowcaseAiWatchP_t watch{1, 2, 3, 4, Temp(12.5f), Temp(-3.0f)};
    CheckSection(watch,
                 TextBlockWriter()
                     .Head("ShowcaseAiWatchP", 0)
                     .Int(1).Line("12.5").Int(3).Int(2).Line("-3.0").Int(4)
                     .End("ShowcaseAiWatchP")
                     .Text(),
                 SaveShowcaseAiWatchPBlock, LoadShowcaseAiWatchPBlock);
}

TEST_F(UnitSections, ComputedPointLinkNames) {
    ANLinkP_t link{280, {}, {}};
    // Copies five letters without a terminator; the zeros from the initialiser end the name, and
    // the line must hold just "first".
    std::memcpy(link.first_name, "first", 5);
    std::memcpy(link.source_name, "0123456789abcdef", 16);  // all 16 used
    CheckSection(link,
                 TextBlockWriter()
                     .Head("ANLinkP", 0).Int(280).Line("first").Line("0123456789abcdef").End("ANLinkP")
                     .Text(),
                 SaveANLinkPBlock, LoadANLinkPBlock);
}

TEST_F(UnitSections, BACnetObjectsAndStates) {
    // 0xffff must be written as 65535 and not as -1, which shows that object_type is handled as a
    // full int. The real -1 beside it keeps its sign.
    const BACnetObjRef_t ref{1234, 0xffff, -1};
    // The four kinds share one record type, so a table of function pointers can run the same check
    // on each.
    const struct {
        const char* name;
        int32_t (*save)(const BACnetObjRef_t&, CUtlFFSStream&);
        int32_t (*load)(CUtlFFSStream&, BACnetObjRef_t&);
    } kinds[] = {
        {"BACnetAi", SaveBACnetAiBlock, LoadBACnetAiBlock},
        {"BACnetAo", SaveBACnetAoBlock, LoadBACnetAoBlock},
        {"BACnetMi", SaveBACnetMiBlock, LoadBACnetMiBlock},
        {"BACnetMo", SaveBACnetMoBlock, LoadBACnetMoBlock},
    };
    for (const auto& kind : kinds) {
        // Adds the section name to a failure message, as the check itself is the same line for all
        // four kinds.
        SCOPED_TRACE(kind.name);
        CheckSection(ref,
                     TextBlockWriter().Head(kind.name, 0).Int(1234).Int(65535).Int(-1).End(kind.name).Text(),
                     kind.save, kind.load);
    }

    BACnetMsProp_t ms;
    ms.value = 3;
    TextBlockWriter ms_text;
    ms_text.Head("MsProp", 0).Int(3);
    for (int i = 0; i < 10; ++i) {
        // Builds "State 0" to "State 9", seven units each. The copy therefore takes 14 bytes, and
        // the expected line is still 25 units wide.
        const std::u16string state = u"State " + std::u16string(1, static_cast<char16_t>(u'0' + i));
        std::memcpy(ms.state_texts[i], state.data(), state.size() * 2);
        ms_text.Hex(state, 25);
    }
    CheckSection(ms, ms_text.End("MsProp").Text(), SaveMsPropBlock, LoadMsPropBlock);
}

TEST_F(UnitSections, BinaryPropertiesAreUnframedAndUnchecked) {
    const BACnetBinaryProp_t prop{{1, 3, 5, 0xffff, 7, 4, 9}};
    // The expected text has neither Head nor End: the seven numbers are everything that is
    // written.
    CheckSection(prop, TextBlockWriter().Int(1).Int(3).Int(5).Int(65535).Int(7).Int(4).Int(9).Text(),
                 SaveBACnetBinaryProp, LoadBACnetBinaryProp);
    // Six values: the seventh is taken from the next line, and nothing
    // notices until a later end line.
    auto stream = Reader(TextBlockWriter().Int(1).Int(2).Int(3).Int(4).Int(5).Int(6).Line(":Lim").Text());
    BACnetBinaryProp_t back;
    EXPECT_EQ(LoadBACnetBinaryProp(*stream, back), 1);
    // The line ":Lim" is not a number and reads as -1, the same result that "x" gives for a
    // temperature.
    EXPECT_EQ(back.values[6], -1);
    EXPECT_EQ(fatal_calls_, 0);
}

}  // namespace
