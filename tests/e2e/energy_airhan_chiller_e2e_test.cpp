// The energy-data export (mode 2) of the air-handling units and chillers: a
// chiller of the chiller area gets the chiller block; an air-handling unit
// in a managed area has no block, so the export ends in "File Output Error"
// and writes no file, an older file of the name kept.
#include <string>
#include <vector>

#include "points/core/loader/manager_data_test_file.h"
#include "points/network/unit_shift/shift_unit_test_support.h"
#include "tests/e2e/e2e_site.h"
#include "tests/e2e/manager_data_lines.h"
#include "tests/support/manager_data_fixture.h"

namespace {

constexpr char kFileName[] = "MngPointData_22072023-18092023.csv";

// A record of a unit at its own address of network port 1.
std::string Unit(const std::string& tag, int32_t id, const std::u16string& name) {
    shift_test::UnitDef def;
    def.tag = tag;
    def.pcom.id = id;
    def.pcom.port_type = 4;
    def.pcom.port_no = 1;
    def.pcom.concent = id;
    def.pcom.name = name;
    if (tag == "XrAir") {
        def.values = {15, 1, 0, 0, 1};
        def.table_name = "AirhanT";
        def.table = {0, 0, 0, 0, 0, 0, 0, 10, 70, 10};
    } else {
        def.values = {15, 1, 0, 1};
        def.table_name = "ChillerT";
        def.table = {1, 1, 1, 1};
    }
    return io_test::Framed(tag, def.Body());
}

class EnergyAirhanChillerE2e : public E2eSite {};

TEST_F(EnergyAirhanChillerE2e, ChillersOfTheChillerAreaGetTheChillerBlock) {
    mdp::File file;
    file.points = mdp::Block("BlockPnt", {Unit("XrChil", 21, u"Chiller A")});
    file.areas = mdp::Block("BlockArea", {mdp::AreaItem(0, u"", {{1, 8}}, -1),
                                          mdp::AreaItem(8, u"Chiller", {{2, 21}})});
    WriteManagerData(site_.path(), file.Text());
    // Minutes of the first, cooling and heating modes; switch count; inlet
    // present, average, maximum, minimum; outlet the same; a last value the
    // block does not show.
    site_.Write("DBdata/units.txt",
                "21\t20230801100000\t5\t40\t15\t3\ttrue\t12\t13\t11\ttrue\t7\t8\t6.5\t0\n");
    Conf(LongFormConf("2", "units.txt\n"));
    const ProgramRun run = Run();
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.err, SavedMessage(kFileName));
    const std::string saved = site_.Read(kFileName);
    const size_t block = saved.find("Mgmt. point name,Chiller A\r\n");
    ASSERT_NE(block, std::string::npos) << saved;
    EXPECT_NE(saved.find("Mgmt. point classification,XrChiller\r\n", block), std::string::npos)
        << saved;
    EXPECT_NE(saved.find("01/08/2023,10:00,15,40,3,12.0,13.0,11.0,7.0,8.0,6.5\r\n", block),
              std::string::npos)
        << saved;
}

TEST_F(EnergyAirhanChillerE2e, AnAirHandlingUnitInAManagedAreaEndsTheExport) {
    mdp::File file;
    file.points = mdp::Block("BlockPnt", {Unit("XrAir", 31, u"AHU"), Unit("XrChil", 32, u"Ch")});
    file.areas = mdp::Block("BlockArea", {mdp::AreaItem(0, u"", {{1, 2}, {1, 8}}, -1),
                                          mdp::AreaItem(2, u"Indoor", {{2, 31}}),
                                          mdp::AreaItem(8, u"Chiller", {{2, 32}})});
    WriteManagerData(site_.path(), file.Text());
    site_.Write("DBdata/units.txt",
                "32\t20230801100000\t5\t40\t15\t3\ttrue\t12\t13\t11\ttrue\t7\t8\t6\t0\n");
    site_.Write(kFileName, "older export\r\n");
    Conf(LongFormConf("2", "units.txt\n"));
    const ProgramRun run = Run();
    EXPECT_EQ(run.exit_status, 74);
    EXPECT_EQ(run.err, Refused("managed point 31 \"AHU\" (type code 9, inner type 1): no "
                               "energy-data block for its kind",
                               kOutputError));
    EXPECT_EQ(site_.Read(kFileName), "older export\r\n");
}

}  // namespace
