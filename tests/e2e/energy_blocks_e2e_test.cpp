// The energy-data export (mode 2) over a loaded point model: the controller
// digital and pulse inputs of the category areas get their blocks, sorted by
// name, filled from the dumps one row per local hour with their values held
// in range.
#include <string>
#include <vector>

#include "points/core/loader/manager_data_test_file.h"
#include "tests/e2e/e2e_site.h"
#include "tests/e2e/energy_e2e_lines.h"
#include "tests/e2e/energy_input_records.h"
#include "tests/e2e/manager_data_lines.h"
#include "tests/support/manager_data_fixture.h"

namespace {

constexpr const char* kFileName = kEnergyFileName;
constexpr const char* kHeader = kEnergyHeader;

std::string PointBlock(const std::string& name, const std::string& kind, const std::string& rows) {
    const std::string heading = kind == "Pi" ? "Date,Time,Meter value(Total)\r\n"
                                             : "Date,Time,Operation time(Total),Switch. Nb.\r\n";
    return "\r\nMgmt. point name," + name + "\r\nMgmt. point classification," + kind + "\r\n" +
           heading + rows;
}

class EnergyBlocksE2e : public E2eSite {
protected:
    void Model(const std::vector<std::string>& points, const std::vector<std::string>& areas) {
        mdp::File file;
        file.points = mdp::Block("BlockPnt", points);
        file.areas = mdp::Block("BlockArea", areas);
        WriteManagerData(site_.path(), file.Text());
    }
};

TEST_F(EnergyBlocksE2e, DigitalAndPulseInputsOfTheCategoryAreas) {
    Model({DigitalInput(1, u"Pump", 0), DigitalInput(2, u"Alarm contact", 3),
           DigitalInput(3, u"Passive", 1), DigitalInput(4, u"Boiler", 0), PulseInput(5, u"Meter"),
           PulseInput(6, u"Gas")},
          {mdp::AreaItem(0, u"", {{1, 4}, {1, 6}}, -1),
           mdp::AreaItem(4, u"Digital", {{2, 1}, {2, 2}, {2, 3}, {2, 4}}),
           // The pump is listed with the pulse points too; 77 names no point.
           mdp::AreaItem(6, u"Pulse", {{2, 5}, {2, 6}, {2, 1}, {2, 77}})});
    // Two dumps; the pump's rows are in both, the gas meter has none.
    site_.Write("DBdata/day1.txt",
                "1\t20230801100500\t10\t3\n"      // 10:05 is kept,
                "1\t20230801104000\t20\t4\n"      // 10:40 falls in its hour,
                "1\t20230801105900\t75\t12000\n"  // so does 10:59;
                "1\t20230801110000\t30\t-5\n"     // 11:00 is the next hour
                "2\t20230801100000\t5\t5\n"       // another use: no block
                "4\t20230801090000\t300\t7\t1\n"  // three values: not a digital row
                "5\t20230801090000\t-3\n"
                "5\t20230801100000\t1234567.8\n"
                "5\t20230801110000\t12.5\n");
    site_.Write("DBdata/day2.txt",
                "1\t20230801120000\t-1\t12000\n"  // minutes -1 are 255: held at 60
                "4\t20230802080000\t300\t1\n");   // 300 minutes keep their low byte: 44
    Conf(LongFormConf("2", "day1.txt\nday2.txt\n"));
    const ProgramRun run = Run();
    EXPECT_EQ(run.exit_status, 0);
    // The digital row of three values is the one line that gave no row (the
    // other use's row is no fault of the dump).
    EXPECT_EQ(run.err,
              "DBdata/day1.txt: 1 of 9 lines gave no row (1 with the wrong number of "
              "values)\n" +
                  SavedMessage(kFileName));
    EXPECT_EQ(WithoutLoadTimes(run.out), kPowerUpLine + std::string(kStartLoadLine) +
                                             "->->->->->Manager Load Periodic File\n" +
                                             kEndLoadLine + kHwsPowerUpLine);
    // By name: the second block of the pump finds its rows taken by the
    // first.
    EXPECT_EQ(site_.Read(kFileName), kHeader +
                                         PointBlock("Boiler", "Di", "02/08/2023,08:00,44,1\r\n") +
                                         PointBlock("Gas", "Pi", "") +
                                         PointBlock("Meter", "Pi",
                                                    "01/08/2023,09:00,0.00\r\n"
                                                    "01/08/2023,10:00,999999.99\r\n"
                                                    "01/08/2023,11:00,12.50\r\n") +
                                         PointBlock("Pump", "Di",
                                                    "01/08/2023,10:05,10,3\r\n"
                                                    "01/08/2023,11:00,30,0\r\n"
                                                    "01/08/2023,12:00,60,9999\r\n") +
                                         PointBlock("Pump", "Di", ""));
}

TEST_F(EnergyBlocksE2e, InputsOfAnotherUseAloneGiveTheHeader) {
    Model({DigitalInput(2, u"Alarm contact", 3), DigitalInput(3, u"Passive", 1)},
          {mdp::AreaItem(4, u"Digital", {{2, 2}, {2, 3}})});
    site_.Write("DBdata/day1.txt", "2\t20230801100000\t5\t5\n3\t20230801100000\t5\t5\n");
    Conf(LongFormConf("2", "day1.txt\n"));
    const ProgramRun run = Run();
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(site_.Read(kFileName), kHeader);
}

}  // namespace
