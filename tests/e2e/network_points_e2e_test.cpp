// The network adaptor and outdoor unit points in a whole run: the energy-
// data export writes the digital blocks of the network contact inputs and
// outputs by name, the history export names an outdoor unit loaded from the
// model, and a model of every network kind this program builds loads
// without a line of refusal.
#include <string>
#include <vector>

#include "points/core/loader/manager_data_test_file.h"
#include "points/network/outer/outer_test_records.h"
#include "points/network/xr_dio/xr_dio_test_records.h"
#include "tests/e2e/e2e_site.h"
#include "tests/e2e/history_e2e_site.h"
#include "tests/e2e/manager_data_lines.h"
#include "tests/support/manager_data_fixture.h"

namespace {

using namespace xr_test;

// The dates in the name are the output period that kEnergyHeader prints, 22/07/2023 to 18/09/2023,
// so a change of period has to reach both constants.
constexpr char kEnergyFile[] = "MngPointData_22072023-18092023.csv";
constexpr char kEnergyHeader[] =
    "\r\n"
    "Controller Name,Site\r\n"
    "Export Date,14/11/2023 22:13\r\n"
    "Lumeira Version,Ver3.12.00\r\n"
    "Output period,22/07/2023 - 18/09/2023\r\n";

// One digital point's part of the export. Each row passed in must bring its own CRLF; with empty
// rows the block ends after its column titles, which is how a point without data is expected.
std::string DigitalBlock(const std::string& name, const std::string& kind,
                         const std::string& rows) {
    return "\r\nMgmt. point name," + name + "\r\nMgmt. point classification," + kind +
           "\r\nDate,Time,Operation time(Total),Switch. Nb.\r\n" + rows;
}

// The tag goes into the record's body and into the frame around it. XrDio records are written as
// version 1, those of any other tag as version 0.
std::string NetworkDigital(const std::string& tag, int32_t id, const std::u16string& name) {
    XrDigitalDef def;
    def.tag = tag;
    def.version = tag == "XrDio" ? 1 : 0;
    def.pcom = XrPCom(id, name);
    return Framed(tag, def.Body());
}

void WriteModel(const std::string& site, const std::vector<std::string>& points,
                const std::vector<std::string>& areas) {
    mdp::File file;
    file.points = mdp::Block("BlockPnt", points);
    file.areas = mdp::Block("BlockArea", areas);
    WriteManagerData(site, file.Text());
}

// Compared whole with the blanked output, so one extra line, such as a refused record, fails the
// test. The std::string in the middle is needed because two char arrays cannot be added.
const std::string kLoadedOut = kPowerUpLine + std::string(kStartLoadLine) +
                               "->->->->->Manager Load Periodic File\n" + kEndLoadLine +
                               kHwsPowerUpLine;

class NetworkEnergyE2e : public E2eSite {};

TEST_F(NetworkEnergyE2e, NetworkContactInputsAndOutputsGetTheirDigitalBlocks) {
    // The points stand in id order, Valve contact, Fan relay, Alarm, but the blocks are expected
    // by name: Alarm, Fan relay, Valve contact. That way neither the model's order nor the area's
    // can pass for the sorting.
    WriteModel(site_.path(),
               {NetworkDigital("XrDi", 1, u"Valve contact"),
                NetworkDigital("XrDio", 2, u"Fan relay"), NetworkDigital("XrDi", 3, u"Alarm")},
               {mdp::AreaItem(4, u"Digital", {{2, 1}, {2, 2}, {2, 3}})});
    // Point 3 has no row here, yet its Alarm block is expected, empty. A row's time and values go
    // straight across: 20230801110000 with 60 and 3 becomes "01/08/2023,11:00,60,3".
    site_.Write("DBdata/day1.txt",
                "1\t20230801100000\t30\t2\n"
                "2\t20230801100000\t45\t1\n"
                "2\t20230801110000\t60\t3\n");
    Conf(LongFormConf("2", "day1.txt\n"));
    const ProgramRun run = Run();
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.err, SavedMessage(kEnergyFile));
    EXPECT_EQ(WithoutLoadTimes(run.out), kLoadedOut);
    EXPECT_EQ(site_.Read(kEnergyFile),
              kEnergyHeader + DigitalBlock("Alarm", "XrDi", "") +
                  DigitalBlock("Fan relay", "XrDio",
                               "01/08/2023,10:00,45,1\r\n01/08/2023,11:00,60,3\r\n") +
                  DigitalBlock("Valve contact", "XrDi", "01/08/2023,10:00,30,2\r\n"));
}

TEST_F(NetworkEnergyE2e, EveryNetworkKindOfTheMainUnitLoads) {
    XrOuterDef outer;
    outer.pcom = XrPCom(4, u"Roof unit");
    XrDefrostDef defrost;
    defrost.pcom = XrPCom(5, u"Defrost");
    WriteModel(site_.path(),
               {NetworkDigital("XrDi", 1, u"In"), NetworkDigital("XrDio", 2, u"Out"),
                Framed("XrOut", outer.Body()), Framed("XrDefrost", defrost.Body())},
               {});
    // No dump is named and the model has no areas: the run is only there to load the four records,
    // so the exit status and the load's lines are checked, not the exported file.
    Conf(LongFormConf("2", ""));
    const ProgramRun run = Run();
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(WithoutLoadTimes(run.out), kLoadedOut);
}

class OuterHistoryE2e : public HistoryE2e {};

TEST_F(OuterHistoryE2e, ARecordAboutAnOutdoorUnitNamesItFromTheModel) {
    XrOuterDef outer;
    // The id 31 is the one the record below gives as its object_id.
    outer.pcom = XrPCom(31, u"Roof unit");
    outer.vistra = 12;
    WriteModel(site_.path(), {Framed("XrOut", outer.Body())}, {});
    DumpRecord r;
    r.code = "554697727";  // B023, communication error detected
    r.object_kind = "2";
    r.object_id = "31";
    // Differs from the model's "Roof unit" on purpose: the expected row shows the model's name, so
    // a fallback to the stored one would be seen.
    r.object_name = "Stored name";
    r.point_type = "8";
    r.port = "2";
    r.address = "12";
    r.target = "31";
    const ProgramRun run = Export(HistoryConf(), r.Line());
    EXPECT_EQ(run.exit_status, 0);
    // The load prints the same lines before a history export as before an energy export.
    EXPECT_EQ(WithoutLoadTimes(run.out), kLoadedOut);
    const std::string text = site_.Read(kHistoryFile);
    // The address cell is the Vistra address the record holds.
    EXPECT_EQ(text, std::string(kHistoryHeader) +
                        "1,14/11/2023,22:13,Error,B023,Communication error detected,Roof unit,,3,"
                        "12,31,     \r\n");
}

}  // namespace
