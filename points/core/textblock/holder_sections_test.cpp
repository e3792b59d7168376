/*
 * Checks each nested section against text written out line by line, mostly by handing CheckSection
 * a record, its expected text and the matching saver and loader. The sequencer port has no
 * whole-block loader here, so its test reads the head and then the fields, twice on one stream.
 * The flag of the hot-water group is tested apart, since several line texts give the same stored
 * value.
 */
#include "points/core/textblock/holder_sections.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "points/core/textblock/textblock_test_support.h"
#include "tests/support/text_block_writer.h"

namespace {

using HolderSections = TextBlockTest;

TEST_F(HolderSections, Ports) {
    // Each field has its own value, so two swapped lines cannot go unnoticed; 7 is the highest
    // port_no the record names.
    CheckSection(XrPortIdent_t{2, 7, 99, 1},
                 TextBlockWriter().Head("Port", 0).Int(2).Int(7).Int(99).Int(1).End("Port").Text(),
                 SavePortBlock, LoadPortBlock);
    CheckSection(
        ModbusPortRec_t{0, 29, 12},
        TextBlockWriter().Head("ModbusPort", 0).Int(0).Int(29).Int(12).End("ModbusPort").Text(),
        SaveModbusPortBlock, LoadModbusPortBlock);
}

TEST_F(HolderSections, SequencerPortFieldsAfterTheCallersHead) {
    SeqPortRec_t port{5, 19, {}, 0xBEEF};
    // Copies 11 bytes and no terminator; the zeros from the initializer fill the other five.
    std::memcpy(port.name, "Sequencer-A", 11);
    const std::string text = TextBlockWriter()
                                 .Head("SeqPort", 0)
                                 .Int(5)
                                 .Int(19)
                                 .Line("Sequencer-A")
                                 .Int(0xBEEF)
                                 .End("SeqPort")
                                 .Text();
    EXPECT_EQ(Saved([&](CUtlFFSStream& s) { return SaveSeqPortBlock(port, s); }), text);
    // Two blocks back to back show that ReadSeqPortFields also takes the end line: otherwise the
    // second ReadSectionHead would not start at its head line. The -1 keeps its low 16 bits,
    // 0xFFFF.
    auto stream = Reader(
        text +
        TextBlockWriter().Head("SeqPort", 0).Int(1).Int(2).Line("B").Int(-1).End("SeqPort").Text());
    for (const SeqPortRec_t& expected : {port, SeqPortRec_t{1, 2, {'B'}, 0xFFFF}}) {
        ASSERT_EQ(ReadSectionHead(*stream, kSeqPortBlockName), 1);
        SeqPortRec_t back;
        ASSERT_EQ(ReadSeqPortFields(back, *stream), 1);
        EXPECT_TRUE(back == expected);
    }
}

TEST_F(HolderSections, GroupAndArea) {
    GCom_t group{{0, 15, 2, 0, 3}, {}, {}};
    // The sizes are in bytes, two per char16_t, so six letters take 12. The rest of the array
    // stays zero and is part of the record's comparison.
    std::memcpy(group.name, u"NoName", 12);
    std::memcpy(group.short_name, u"NN", 4);
    CheckSection(group,
                 TextBlockWriter()
                     .Head("GCom", 0)
                     .Int(0)
                     .Int(15)
                     .Int(2)
                     .Int(0)
                     .Int(3)
                     .Hex(u"NoName", 32)
                     .Hex(u"NN", 8)
                     .End("GCom")
                     .Text(),
                 SaveGComBlock, LoadGComBlock);
    ACom_t area{101, 1000, 0, 4, {}, {}};
    std::memcpy(area.name, u"Floor 1", 14);
    std::memcpy(area.text, u"East wing", 18);
    CheckSection(area,
                 TextBlockWriter()
                     .Head("ACom", 0)
                     .Int(101)
                     .Int(1000)
                     .Int(0)
                     .Int(4)
                     .Hex(u"Floor 1", 32)
                     .Hex(u"East wing", 50)
                     .End("ACom")
                     .Text(),
                 SaveAComBlock, LoadAComBlock);
}

TEST_F(HolderSections, HotWaterGroupPropertyFlag) {
    PHwsPrp_t prp{{}, {}, 3, 7001, 0, 2, 12, 1, 1};
    std::memcpy(prp.name, u"Tank room", 18);
    auto text = [&](const char* flag_line) {
        return TextBlockWriter()
            .Head("PHwsPrp", 0)
            .Hex(u"Tank room", 32)
            .Hex(u"", 50)
            .Int(3)
            .Int(7001)
            .Int(0)
            .Int(2)
            .Int(12)
            .Int(1)
            .Line(flag_line)
            .End("PHwsPrp")
            .Text();
    };
    CheckSection(prp, text("1"), SavePHwsPrpBlock, LoadPHwsPrpBlock);
    // A number other than 0 gives 1, and so does a word that is no number, yet an empty line gives
    // 0. The load succeeds with each of them.
    const struct {
        const char* line;
        uint8_t flag;
    } flags[] = {{"5", 1}, {"0", 0}, {"-1", 1}, {"bad", 1}, {"", 0}};
    for (const auto& f : flags) {
        auto stream = Reader(text(f.line));
        // Starts with flag 0, so a 1 must come from the line.
        PHwsPrp_t back;
        ASSERT_EQ(LoadPHwsPrpBlock(*stream, back), 1) << f.line;
        EXPECT_EQ(back.flag, f.flag) << f.line;
    }
}

}  // namespace
