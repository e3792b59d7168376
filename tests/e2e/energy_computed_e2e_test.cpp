// The energy-data export (mode 2) over the computed analog and virtual
// pulse points of the category areas: an analog block for the one and a
// pulse block for the other, filled from the dumps.  Lighting and computed
// digital points in the same file load (the lighting one without a
// lighting task) and, being in no category area, get no block.
#include <string>
#include <vector>

#include "points/core/loader/manager_data_test_file.h"
#include "points/io/core_dio/core_dio_test_records.h"
#include "points/io/pseudo_ai/pseudo_ai_test_records.h"
#include "points/io/virtual_pi/virtual_pi_test_records.h"
#include "tests/e2e/e2e_site.h"
#include "tests/e2e/manager_data_lines.h"
#include "tests/support/manager_data_fixture.h"

namespace {

using io_test::PComDef;

// The builders turn an id and a name into framed model records. The test joins these with area
// items into the model, adds a dump, runs the program and compares the whole saved file. The id
// ties the parts together: the same number stands in the point record, in the item list of its
// area and in the first field of its dump rows. Model, dump and settings must all be written
// before Run.
constexpr char kFileName[] = "MngPointData_22072023-18092023.csv";
constexpr char kHeader[] =
    "\r\n"
    "Controller Name,Site\r\n"
    "Export Date,14/11/2023 22:13\r\n"
    "Lumeira Version,Ver3.12.00\r\n"
    "Output period,22/07/2023 - 18/09/2023\r\n";

PComDef NamedPCom(int32_t id, const std::u16string& name) {
    PComDef pcom;
    pcom.id = id;
    pcom.port_type = 7;
    pcom.port_no = 1;
    // The points here share one port type and number, so concent takes the id to keep them apart.
    pcom.concent = id;
    pcom.name = name;
    return pcom;
}

std::string ComputedAnalog(int32_t id, const std::u16string& name) {
    io_test::PseudoAiDef def;
    def.ai.tag = "PseudoAi";
    def.ai.pcom = NamedPCom(id, name);
    return io_test::Framed("PseudoAi", def.Body());
}

std::string VirtualPulse(int32_t id, const std::u16string& name) {
    io_test::VirtualPiDef def;
    def.pcom = NamedPCom(id, name);
    def.vistra = id;
    def.picom.scale = 0.1;
    return io_test::Framed("VirtualPi", def.Body());
}

std::string Lighting(int32_t id) {
    io_test::DigitalDef def;
    def.tag = "NLight";
    def.pcom = NamedPCom(id, u"Hall lights");
    // The tail of the record is given as ready text, since the two digital kinds built on
    // DigitalDef end differently. The tag in the def and the one passed to Framed must stay the
    // same.
    def.raw_values =
        TextBlockWriter().Int(0).Raw(io_test::IntSection("NLightS", {0, 0, 0, 0})).Text();
    return io_test::Framed("NLight", def.Body());
}

std::string ComputedDigital(int32_t id) {
    io_test::DigitalDef def;
    def.tag = "PseudoDi";
    def.pcom = NamedPCom(id, u"Running");
    def.raw_values =
        TextBlockWriter().Int(0).Int(1).Int(0).Int(1).Int(1).Int(1).Float(90.0, 1).Text();
    return io_test::Framed("PseudoDi", def.Body());
}

// Gives the expected text of the export, unlike mdp::Block, which builds model input. The leading
// line end makes the empty line before each block; the rows must bring their own line ends.
std::string Block(const std::string& name, const std::string& kind, const std::string& heading,
                  const std::string& rows) {
    return "\r\nMgmt. point name," + name + "\r\nMgmt. point classification," + kind + "\r\n" +
           "Date,Time," + heading + "\r\n" + rows;
}

class EnergyComputedE2e : public E2eSite {};

TEST_F(EnergyComputedE2e, AnalogBlockOfComputedAnalogAndPulseBlockOfVirtualPulsePoints) {
    mdp::File file;
    file.points = mdp::Block("BlockPnt", {ComputedAnalog(7, u"Room"), VirtualPulse(8, u"Energy"),
                                          Lighting(9), ComputedDigital(10)});
    // Only points 7 and 8 are listed in an area; 9 and 10 are loaded but belong to none.
    file.areas = mdp::Block("BlockArea",
                            {mdp::AreaItem(0, u"", {}, -1), mdp::AreaItem(9, u"Analog", {{2, 7}}),
                             mdp::AreaItem(6, u"Pulse", {{2, 8}})});
    WriteManagerData(site_.path(), file.Text());
    // An analog row carries a second value that the block does not show, a pulse row just one.
    // Point 9 has a row too, so its missing block is not due to missing data.
    site_.Write("DBdata/day1.txt",
                "7\t20230801100000\t21.46\t0\n"
                "7\t20230801110000\t-3.25\t0\n"
                "8\t20230801100000\t12.3\n"
                "8\t20230801110000\t12.4\n"
                "9\t20230801100000\t5\t5\n");
    Conf(LongFormConf("2", "day1.txt\n"));
    const ProgramRun run = Run();
    EXPECT_EQ(run.exit_status, 0);
    // Equality also proves that the points without a block are passed over without a message.
    EXPECT_EQ(run.err, SavedMessage(kFileName));
    EXPECT_EQ(WithoutLoadTimes(run.out), kPowerUpLine + std::string(kStartLoadLine) +
                                             "->->->->->Manager Load Periodic File\n" +
                                             kEndLoadLine + kHwsPowerUpLine);
    // Energy precedes Room although its point and area come second in the model: blocks go by
    // name. Pulse values get two decimals, 12.3 giving 12.30, with the scale of 0.1 not applied
    // again. Analog values get one, halves rounded away from zero: -3.25 gives -3.3.
    EXPECT_EQ(site_.Read(kFileName),
              kHeader +
                  Block("Energy", "Internal Pi", "Meter value(Total)",
                        "01/08/2023,10:00,12.30\r\n01/08/2023,11:00,12.40\r\n") +
                  Block("Room", "Internal Ai", "Analog Value(Average)",
                        "01/08/2023,10:00,21.5\r\n01/08/2023,11:00,-3.3\r\n"));
}

}  // namespace
