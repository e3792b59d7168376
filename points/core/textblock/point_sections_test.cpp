/*
 * Checks the common point sections against text built line by line, independently of the step
 * tables. Most tests hand CheckSection a record, its expected text, and the saver and loader, so
 * both directions are held to the same lines. Where loading does not give back what was saved, the
 * expected record is passed as well. The remaining tests feed the loaders cut or malformed text,
 * or give the saver too small a buffer, and look at the result and at what was read or written up
 * to that point.
 */
#include "points/core/textblock/point_sections.h"

#include <gtest/gtest.h>

#include <string>

#include "points/core/textblock/textblock_test_support.h"
#include "tests/support/text_block_writer.h"

namespace {

using PointSections = TextBlockTest;

// Fills the whole field: units past the end of the text become zero, and a text longer than the
// field is cut. The record comparison covers the full arrays, so the padding counts. A text that
// fills the field leaves no terminating zero.
void SetText(char16_t* field, int units, std::u16string_view text) {
    for (int i = 0; i < units; ++i) {
        field[i] = i < static_cast<int>(text.size()) ? text[static_cast<size_t>(i)] : u'\0';
    }
}

// Neighbouring fields mostly differ, so that swapped lines show up in the text. Some values test a
// conversion: a negative byte, a byte above 127, and a 32-bit mask with its top bit set.
PCom_t SamplePCom() {
    PCom_t r;
    r.mgmtpt_id = 1001;
    r.common_value = 2;
    r.start_date = 20200102;
    r.durable_year = 15;
    r.end_date = 20301130;
    r.com_value = -3;
    r.equipment_value = 1;
    r.mira_no = static_cast<int8_t>(200);
    r.port_type = 4;
    r.port_no = 5;
    r.concent_addr = 6;
    r.emergency_stop_targets = 0x80000005u;
    r.data_ctrl_off = 1;
    r.rate_split_flg = 2;
    r.restriction_setting = 3;
    r.trend_flag = 1;
    r.extra_value = 17;
    r.equipment_type = 4;
    r.ba_report_setting = 1;
    r.ba_malfunc_setting = 0x1F3;
    SetText(r.mgmtpt_name, 32, u"Hall \u00e9 1234567890123456789012345");  // all 32 units used
    SetText(r.short_name, 8, u"H1");
    SetText(r.maker_name, 24, u"Maker");
    SetText(r.device_name, 24, u"Dev");
    SetText(r.serial_no, 24, u"SN-9");
    SetText(r.location, 24, u"Roof");
    SetText(r.text50, 50, u"fifty");
    SetText(r.text2a, 2, u"a");
    SetText(r.text4, 4, u"four");
    SetText(r.text2b, 2, u"zz");
    return r;
}

// Spells out the PCom lines in file order as a second statement of the format beside kPComSteps; a
// change to one needs the same change to the other. The equipment line is a parameter because its
// text can differ from the field that loading produces.
std::string PComText(const PCom_t& r, int64_t equipment_line) {
    return TextBlockWriter()
        .Head("PCom", 0)
        .Int(r.mgmtpt_id)
        .Int(r.common_value)
        .Int(r.start_date)
        .Int(r.durable_year)
        .Int(r.com_value)
        .Int(equipment_line)
        .Int(r.mira_no)
        .Int(r.port_type)
        .Int(r.port_no)
        .Int(r.concent_addr)
        .Int(static_cast<int32_t>(r.emergency_stop_targets))
        .Int(r.end_date)
        .Int(r.data_ctrl_off)
        .Int(r.rate_split_flg)
        .Int(r.restriction_setting)
        .Int(r.trend_flag)
        .Int(r.extra_value)
        .Int(r.equipment_type)
        .Int(r.ba_report_setting)
        .Int(r.ba_malfunc_setting)
        .Hex({r.mgmtpt_name, 32}, 32)
        .Hex({r.short_name, 8}, 8)
        .Hex({r.maker_name, 24}, 24)
        .Hex({r.device_name, 24}, 24)
        .Hex({r.serial_no, 24}, 24)
        .Hex({r.location, 24}, 24)
        .Hex({r.text50, 50}, 50)
        .Hex({r.text2a, 2}, 2)
        .Hex({r.text4, 4}, 4)
        .Hex({r.text2b, 2}, 2)
        .End("PCom")
        .Text();
}

TEST_F(PointSections, PComFieldByField) {
    PCom_t record = SamplePCom();
    PCom_t loaded = record;
    // The record is saved with 1 in this field, but loading puts 2 there whatever the line says,
    // so the expected record differs from the saved one.
    loaded.equipment_value = 2;
    CheckSection(record, PComText(record, 1), SavePComBlock, LoadPComBlock, loaded);
    // Lines 11 and 12: the emergency-stop targets, then the end date.
    const std::string text = PComText(record, 1);
    // 0x80000005 is 2147483653 unsigned; less 2^32 it is -2147483643, the signed form that the
    // line holds.
    EXPECT_NE(text.find("\n6\n-2147483643\n20301130\n"), std::string::npos);
    // The mira-no byte 200 is the line -56 and reads back as the byte 200.
    EXPECT_NE(text.find("\n1\n-56\n4\n"), std::string::npos);
    // mira_no is a signed byte holding -56, so without the cast it would not compare equal to 200.
    EXPECT_EQ(static_cast<uint8_t>(loaded.mira_no), 200);
}

TEST_F(PointSections, PComEquipmentValueIsAlwaysTwoAfterLoading) {
    // The lines include a negative number and one far from 2, to show that the text has no
    // influence on the field.
    for (const int64_t line : {0, 1, -1, 77}) {
        PCom_t record = SamplePCom();
        auto stream = Reader(PComText(record, line));
        PCom_t back;
        ASSERT_EQ(LoadPComBlock(*stream, back), 1) << line;
        EXPECT_EQ(back.equipment_value, 2);
        // With this field made equal, the comparison checks that the rest of the record came back
        // unchanged.
        record.equipment_value = back.equipment_value;
        EXPECT_TRUE(back == record);
        // Loading and saving again is therefore not neutral: a file with 77 on this line comes out
        // with 2.
        EXPECT_EQ(Saved([&](CUtlFFSStream& s) { return SavePComBlock(back, s); }),
                  PComText(record, 2));
    }
}

TEST_F(PointSections, PComMissingTextLineFailsAtOnce) {
    const std::string whole = PComText(SamplePCom(), 0);
    // Cut after the twentieth number: the point name line is missing.
    size_t cut = 0;
    // 23 lines are the three head lines (the :S mark, the name and the version) and the twenty
    // numbers. Each turn moves the cut just past the next line end.
    for (int line = 0; line < 23; ++line) {
        cut = whole.find('\n', cut) + 1;
    }
    auto stream = Reader(whole.substr(0, cut));
    PCom_t back;
    // A missing text line is an ordinary failure with result 0, unlike a wrong end line, which
    // takes the fatal path. The numbers read before it stay in the record, so a caller cannot
    // count on its old contents after a 0.
    EXPECT_EQ(LoadPComBlock(*stream, back), 0);
    EXPECT_EQ(fatal_calls_, 0);
    EXPECT_EQ(back.mgmtpt_id, 1001);  // read directly into the record
}

// A new record has equipment_value 0; the 2 appears only through loading. The dates and the
// durable year are not zero, so clearing a record to zeros is not the same as constructing it.
TEST_F(PointSections, PComDefaultsOfConstruction) {
    const PCom_t r;
    EXPECT_EQ(r.start_date, 20000101);
    EXPECT_EQ(r.durable_year, 10);
    EXPECT_EQ(r.end_date, 20351231);
    EXPECT_EQ(r.equipment_value, 0);
    EXPECT_EQ(r.mgmtpt_name[0], 0);
}

TEST_F(PointSections, CountersLimitsAndWatch) {
    // Each value differs from its neighbours, so two exchanged lines cannot cancel out between
    // saving and loading.
    CheckSection(Rep_t{11, 12, 13, 14},
                 TextBlockWriter().Head("Rep", 0).Int(11).Int(12).Int(13).Int(14).End("Rep").Text(),
                 SaveRepBlock, LoadRepBlock);
    CheckSection(Lim_t{-5, 7}, TextBlockWriter().Head("Lim", 0).Int(-5).Int(7).End("Lim").Text(),
                 SaveLimBlock, LoadLimBlock);
    CheckSection(Wat_t{1, 2, 3, 4, 5, 6, 7, 8},
                 TextBlockWriter()
                     .Head("Wat", 0)
                     .Int(1)
                     .Int(2)
                     .Int(3)
                     .Int(4)
                     .Int(5)
                     .Int(6)
                     .Int(7)
                     .Int(8)
                     .End("Wat")
                     .Text(),
                 SaveWatBlock, LoadWatBlock);
    // These two defaults are the non-zero ones of Wat_t; the other fields start at 0.
    const Wat_t defaults;
    EXPECT_EQ(defaults.restore_mode, 4);
    EXPECT_EQ(defaults.failure_delay, 10);
}

TEST_F(PointSections, PulseCommon) {
    // The worked example of the format.
    PiCom_t r{1, 0, 2, 0.5f, 20351231, {}};
    SetText(r.unit_text, 8, u"kWh");
    // Each unit is four hex digits, high digit first: k is 006b, W is 0057 and h is 0068. Five
    // zero units fill the field, giving 32 digits for 8 units.
    const std::string expected =
        ":S\nPiCom\n0\n1\n0\n2\n0.50\n20351231\n006b0057006800000000000000000000\n:PiCom\n";
    CheckSection(r, expected, SavePiComBlock, LoadPiComBlock);
    // A float written with two decimals reads back as those two decimals.
    PiCom_t scaled = r;
    // The nearest float to 12.345 lies slightly above it, so two decimals round it up to 12.35.
    // The loaded record then holds the float nearest to 12.35, not the original scale.
    scaled.scale = 12.345f;
    PiCom_t loaded = scaled;
    loaded.scale = 12.35f;
    CheckSection(scaled,
                 TextBlockWriter()
                     .Head("PiCom", 0)
                     .Int(1)
                     .Int(0)
                     .Int(2)
                     .Line("12.35")
                     .Int(20351231)
                     .Hex(u"kWh", 8)
                     .End("PiCom")
                     .Text(),
                 SavePiComBlock, LoadPiComBlock, loaded);
}

TEST_F(PointSections, AnalogCommonAndWatch) {
    // -10.25 and 100.5 are exact both in binary and in two decimals, so the same record can be
    // expected back after loading.
    AiCom_t ai{5, 1, 3, 4, -10.25f, 100.5f, 1023, 1, 9, {}, {}};
    SetText(ai.unit_text, 8, u"degC");
    SetText(ai.name, 24, u"Return air");
    CheckSection(ai,
                 TextBlockWriter()
                     .Head("AiCom", 0)
                     .Int(5)
                     .Int(1)
                     .Int(3)
                     .Int(4)
                     .Float(-10.25, 2)
                     .Float(100.5, 2)
                     .Int(1023)
                     .Int(1)
                     .Int(9)
                     .Hex(u"degC", 8)
                     .Hex(u"Return air", 24)
                     .End("AiCom")
                     .Text(),
                 SaveAiComBlock, LoadAiComBlock);
    const AiWat_t wat{1, 60, 90.5f, -3.75f, 5.0f, 2, 3};
    CheckSection(wat,
                 TextBlockWriter()
                     .Head("AiWat", 0)
                     .Int(1)
                     .Int(60)
                     .Float(90.5, 2)
                     .Float(-3.75, 2)
                     .Float(5.0, 2)
                     .Int(2)
                     .Int(3)
                     .End("AiWat")
                     .Text(),
                 SaveAiWatBlock, LoadAiWatBlock);
}

TEST_F(PointSections, AnalogOutputKeepsItsFileOrder) {
    // The initialiser follows memory order, so the 7 in fourth place is restore_setting. Its value
    // occurs nowhere else in the record, which makes a misplaced line easy to see.
    AoCom_t ao{1.5f, 99.25f, 4095, 7, -2.5f, 80.75f, -1, 1, {}, {}};
    SetText(ao.unit_text, 8, u"%");
    SetText(ao.name, 24, u"Valve");
    CheckSection(ao,
                 TextBlockWriter()
                     .Head("AoCom", 0)
                     .Float(1.5, 2)
                     .Float(99.25, 2)
                     .Int(4095)
                     .Float(-2.5, 2)
                     .Float(80.75, 2)
                     .Int(-1)
                     .Int(7)  // the restore setting, fourth in memory, is the seventh line
                     .Int(1)
                     .Hex(u"%", 8)
                     .Hex(u"Valve", 24)
                     .End("AoCom")
                     .Text(),
                 SaveAoComBlock, LoadAoComBlock);
}

TEST_F(PointSections, BadNumberLinesGiveMinusOneAndReadingGoesOn) {
    // The first line fails because of its trailing space and the second because it is no number;
    // both give -1. The third line has no text and gives 0. None of them stops the loader, so the
    // 4 still lands in the last field.
    auto stream = Reader(
        TextBlockWriter().Head("Rep", 0).Line("1 ").Line("x").Empty().Int(4).End("Rep").Text());
    // Starting from 9 shows that a bad line overwrites its field instead of leaving the old value
    // there.
    Rep_t back{9, 9, 9, 9};
    ASSERT_EQ(LoadRepBlock(*stream, back), 1);
    EXPECT_TRUE(back == (Rep_t{-1, -1, 0, 4}));
}

TEST_F(PointSections, FloatLinesHoldTheFloatRange) {
    // 1e300 fits a double but not a float, and -1e999 fits neither, yet both end at the float
    // limit of their sign. 1e-50 is below the smallest float and becomes zero. A limit read from a
    // file is thus finite in each case.
    auto stream = Reader(TextBlockWriter()
                             .Head("AiWat", 0)
                             .Int(0)
                             .Int(0)
                             .Line("1e300")
                             .Line("-1e999")
                             .Line("1e-50")
                             .Int(0)
                             .Int(0)
                             .End("AiWat")
                             .Text());
    AiWat_t back;
    ASSERT_EQ(LoadAiWatBlock(*stream, back), 1);
    EXPECT_EQ(back.upper_limit, 3.40282347e38f);
    EXPECT_EQ(back.lower_limit, -3.40282347e38f);
    EXPECT_EQ(back.dead_band, 0.0f);
}

TEST_F(PointSections, ShortFormatBufferFailsThePComSaver) {
    // Starting at -1 shows that the 0 comes from the saver.
    int32_t result = -1;
    // The name's 32 units need 128 hex digits, so a buffer of 128 has no room for the rest of the
    // line, while the number lines before it are far shorter. The last of those is
    // ba_malfunc_setting, 0x1F3 or 499. The saver does not take back the lines already written, so
    // a failed save leaves a partial section behind.
    const std::string saved =
        Saved([&](CUtlFFSStream& s) { return SavePComBlock(SamplePCom(), s); }, &result, 128);
    EXPECT_EQ(result, 0);
    // Everything up to the 32-unit name line was written, nothing after it.
    EXPECT_EQ(saved.substr(saved.size() - 4), "499\n");
}

}  // namespace
