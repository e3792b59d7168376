// The sequencer, RS485 and showcase points in the built program: a file that
// holds each kind loads (the sequencer analog input although no
// analog-input task exists), and the energy-data export, which manages none
// of these kinds, writes only the block of the field-bus input beside them.
// A showcase outside its slots rejects the file with the restart request.
#include <string>
#include <vector>

#include "points/core/loader/manager_data_test_file.h"
#include "points/io/rs485/rs485_test_records.h"
#include "points/io/showcase/showcase_test_records.h"
#include "points/kind/analog_test_records.h"
#include "points/kind/binary_test_records.h"
#include "tests/e2e/e2e_site.h"
#include "tests/e2e/energy_e2e_lines.h"
#include "tests/e2e/manager_data_lines.h"
#include "tests/support/manager_data_fixture.h"

namespace {

using namespace io_test;

// A process's exit status keeps only its low eight bits, so a run that ends with 259 is seen by
// its parent as 3.
constexpr int kRestartSeen = 259 & 255;
const std::string kPeriodic = "->->->->->Manager Load Periodic File\n";

// The address goes into `concent`; all other fields keep the defaults of PComDef.
PComDef Common(int32_t id, const std::u16string& name, int32_t port, int32_t address) {
    PComDef pcom;
    pcom.id = id;
    pcom.name = name;
    pcom.port_no = port;
    pcom.concent = address;
    return pcom;
}

// The flags follow from the tag alone, so the tag must not be empty. "SeqDi" gives a sequencer
// input, "SeqDio" a sequencer output and "WagoDi" an input that is no sequencer. Version 1 needs
// an output without the "Seq" prefix, so these three all get version 0.
std::string Digital(const std::string& tag, int32_t id, const std::u16string& name,
                    int32_t address) {
    BinaryDef def;
    def.tag = tag;
    def.sequencer = tag.rfind("Seq", 0) == 0;
    def.output = tag.back() == 'o';
    def.version = def.output && !def.sequencer ? 1 : 0;
    def.pcom = Common(id, name, 1, address);
    return Framed(tag, def.Body());
}

// The ids 1 to 7 tie the test data together: the areas list their points by them, and the rows of
// the day file begin with them. A changed id has to be changed there too.
std::vector<std::string> Points() {
    AnalogInDef ai;
    ai.tag = "SeqAi";
    ai.pcom = Common(3, u"C level", 1, 300);
    AnalogOutDef ao;
    ao.tag = "SeqAo";
    ao.pcom = Common(4, u"D valve", 1, 600);
    RS485Def rs485;
    rs485.pcom = Common(5, u"E meter", 0, 0);
    rs485.table.day_end = 1690019940;
    ShowcaseDef showcase;
    showcase.pcom = Common(6, u"F case", 2, 92);
    return {Digital("SeqDi", 1, u"A contact", 800),
            Digital("SeqDio", 2, u"B fan", 900),
            Framed("SeqAi", ai.Body()),
            Framed("SeqAo", ao.Body()),
            Framed("RS485", rs485.Body()),
            Framed("Showcase", showcase.Body()),
            Digital("WagoDi", 7, u"G door", 0)};
}

using DevicePointsE2e = E2eSite;

TEST_F(DevicePointsE2e, KindsLoadAndTakeNoPartInTheEnergyExport) {
    mdp::File file;
    file.points = mdp::Block("BlockPnt", Points());
    // Each of the seven ids stands in exactly one area, the analog points 3 and 4 apart from the
    // rest.
    file.areas = mdp::Block("BlockArea",
                            {mdp::AreaItem(4, u"Digital", {{2, 1}, {2, 2}, {2, 5}, {2, 6}, {2, 7}}),
                             mdp::AreaItem(5, u"Analog", {{2, 3}, {2, 4}})});
    WriteManagerData(site_.path(), file.Text());
    // Points 1 and 3 have rows too, so their absence from the export is not for want of data. Only
    // the row of point 7 comes through, its 20 and 2 as the last two columns.
    site_.Write("DBdata/day1.txt",
                "1\t20230801100000\t10\t1\n"
                "3\t20230801100000\t5\t0\n"
                "7\t20230801100000\t20\t2\n");
    Conf(LongFormConf("2", "day1.txt\n"));
    const ProgramRun run = Run();
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.err, SavedMessage(kEnergyFileName));
    // Compared whole, so the error lines of a point that failed to load would show here.
    EXPECT_EQ(WithoutLoadTimes(run.out), kPowerUpLine + std::string(kStartLoadLine) + kPeriodic +
                                             kEndLoadLine + kHwsPowerUpLine);
    EXPECT_EQ(site_.Read(kEnergyFileName),
              kEnergyHeader + std::string("\r\nMgmt. point name,G door\r\n"
                                          "Mgmt. point classification,External Di\r\n"
                                          "Date,Time,Operation time(Total),Switch. Nb.\r\n"
                                          "01/08/2023,10:00,20,2\r\n"));
}

TEST_F(DevicePointsE2e, ShowcaseOutsideItsSlotsRejectsTheFile) {
    ShowcaseDef showcase;
    // Same id, name and port as the showcase that loads in Points(); only the address differs, 93
    // instead of 92.
    showcase.pcom = Common(6, u"F case", 2, 93);
    mdp::File file;
    file.points = mdp::Block("BlockPnt", {Framed("Showcase", showcase.Body())});
    WriteManagerData(site_.path(), file.Text());
    const ProgramRun run = Run();
    EXPECT_EQ(run.exit_status, kRestartSeen);
    // The block holds a single point, so the order named in the error is 0.
    EXPECT_EQ(WithoutLoadTimes(run.out),
              kPowerUpLine + std::string(kStartLoadLine) + kPeriodic +
                  "Could not Add to Manager Showcase\nLoadData Err CPntShowcaseLocal\n"
                  "Pnt Load Err Order[0]\nLoad Error in PointBlock\n");
}

}  // namespace
