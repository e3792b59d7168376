// The energy-data export (mode 2) of indoor units: the units of the indoor
// category area get the indoor block, sorted by name, filled from the dumps
// one row per local hour.
#include <string>
#include <vector>

#include "points/core/loader/manager_data_test_file.h"
#include "points/network/inner/inner_test_records.h"
#include "tests/e2e/e2e_site.h"
#include "tests/e2e/manager_data_lines.h"
#include "tests/support/manager_data_fixture.h"

namespace {

constexpr char kFileName[] = "MngPointData_22072023-18092023.csv";

// An "XrIn" record of a unit at its own address of network port 1.
std::string IndoorUnit(int32_t id, const std::u16string& name) {
    inner_test::InnerDef def;
    def.pcom.id = id;
    def.pcom.port_type = 4;
    def.pcom.port_no = 1;
    def.pcom.concent = id;
    def.pcom.name = name;
    return io_test::Framed("XrIn", def.Body());
}

class EnergyIndoorE2e : public E2eSite {};

TEST_F(EnergyIndoorE2e, IndoorUnitsOfTheIndoorAreaGetTheIndoorBlock) {
    mdp::File file;
    file.points =
        mdp::Block("BlockPnt", {IndoorUnit(11, u"West room"), IndoorUnit(12, u"East room")});
    file.areas = mdp::Block("BlockArea", {mdp::AreaItem(0, u"", {{1, 2}}, -1),
                                          mdp::AreaItem(2, u"Indoor", {{2, 11}, {2, 12}})});
    WriteManagerData(site_.path(), file.Text());
    // Set point average, maximum, minimum; room value present, average,
    // maximum, minimum; minutes of the first, cooling, heating, fan and dry
    // modes; switch count; a last value that the block does not show.
    site_.Write("DBdata/units.txt",
                "11\t20230801100000\t24\t25\t23\ttrue\t26\t27\t25\t1\t30\t0\t10\t0\t2\t0\n"
                "11\t20230801103000\t20\t20\t20\ttrue\t20\t20\t20\t1\t1\t1\t1\t1\t1\t0\n"
                "11\t20230801110000\t22.5\t23\t22\tfalse\t0\t0\t0\t1\t0\t45\t5\t0\t1\t0\n"
                "12\t20230801100000\t26\t26\t26\ttrue\t28\t29\t27\t1\t60\t0\t0\t0\t3\t0\n");
    Conf(LongFormConf("2", "units.txt\n"));
    const ProgramRun run = Run();
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.err, SavedMessage(kFileName));
    const std::string saved = site_.Read(kFileName);
    const std::string heading =
        "Date,Time,Setpoint(Average),Setpoint(Maximum Value),Setpoint(Minimum Value),"
        "Suction Temp.(Average),Suction Temp.(Maximum Value),Suction Temp.(Minimum Value),"
        "CoolOperation time(Total),HeatOperation time(Total),FanOperation time(Total),"
        "DryOperation time(Total),Switch. Nb.\r\n";
    const size_t east = saved.find("Mgmt. point name,East room\r\n");
    const size_t west = saved.find("Mgmt. point name,West room\r\n");
    ASSERT_NE(east, std::string::npos) << saved;
    ASSERT_NE(west, std::string::npos) << saved;
    EXPECT_LT(east, west);  // by name
    EXPECT_EQ(saved.substr(east),
              "Mgmt. point name,East room\r\nMgmt. point classification,Indoor\r\n" + heading +
                  "01/08/2023,10:00,26.0,26.0,26.0,28.0,29.0,27.0,60,0,0,0,3\r\n"
                  "\r\nMgmt. point name,West room\r\nMgmt. point classification,Indoor\r\n" +
                  heading +
                  // 10:30 falls in the hour of 10:00.
                  "01/08/2023,10:00,24.0,25.0,23.0,26.0,27.0,25.0,30,0,10,0,2\r\n"
                  "01/08/2023,11:00,22.5,23.0,22.0,--,--,--,0,45,5,0,1\r\n");
}

}  // namespace
