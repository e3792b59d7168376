// The energy-data export (mode 2) of the ventilation units: a ventilator of
// the ventilator area and a desiccant ventilator of the desiccant area get
// their run blocks; a ventilator of the variant whose fan step is set
// (inner type 2) has no block, so the export ends with "File Output Error",
// writes no file and keeps an older file of the name.
#include <string>
#include <vector>

#include "points/core/loader/manager_data_test_file.h"
#include "points/network/arvena/arvena_test_records.h"
#include "points/network/vent/vent_test_records.h"
#include "tests/e2e/e2e_site.h"
#include "tests/e2e/energy_e2e_lines.h"
#include "tests/e2e/manager_data_lines.h"
#include "tests/support/manager_data_fixture.h"

namespace {

io_test::PComDef UnitPCom(int32_t id, const std::u16string& name) {
    io_test::PComDef pcom;
    pcom.id = id;
    pcom.port_type = 4;
    pcom.port_no = 1;
    pcom.concent = id;
    pcom.name = name;
    return pcom;
}

// An "XrVent" record of the variant flag.
std::string Ventilator(int32_t id, const std::u16string& name, int64_t variant) {
    vent_test::VentDef def;
    def.pcom = UnitPCom(id, name);
    def.values.variant = variant;
    return io_test::Framed("XrVent", def.Body());
}

std::string Desiccant(int32_t id, const std::u16string& name) {
    arvena_test::ArvenaDef def;
    def.pcom = UnitPCom(id, name);
    return io_test::Framed("XrArvena", def.Body());
}

constexpr char kRunHeading[] = "Date,Time,Operation time(Total),Switch. Nb.\r\n";

class EnergyVentE2e : public E2eSite {
protected:
    void Model(const std::vector<std::string>& points, int32_t vent_id) {
        mdp::File file;
        file.points = mdp::Block("BlockPnt", points);
        file.areas = mdp::Block("BlockArea", {mdp::AreaItem(0, u"", {{1, 3}, {1, 9}}, -1),
                                              mdp::AreaItem(3, u"Ventilators", {{2, vent_id}}),
                                              mdp::AreaItem(9, u"Desiccant", {{2, 21}})});
        WriteManagerData(site_.path(), file.Text());
        site_.Write("DBdata/units.txt",
                    "11\t20230801100000\t30\t2\n"
                    "21\t20230801110000\t45\t1\n");
        Conf(LongFormConf("2", "units.txt\n"));
    }
};

TEST_F(EnergyVentE2e, VentilatorAndDesiccantGetTheirBlocks) {
    Model({Ventilator(11, u"Hall air", 0), Desiccant(21, u"Store air")}, 11);
    const ProgramRun run = Run();
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.err, SavedMessage(kEnergyFileName));
    const std::string saved = site_.Read(kEnergyFileName);
    const std::string vent = std::string("Mgmt. point name,Hall air\r\n") +
                             "Mgmt. point classification,Ventilator\r\n" + kRunHeading +
                             "01/08/2023,10:00,30,2\r\n";
    EXPECT_NE(saved.find(vent), std::string::npos) << saved;
    const size_t desiccant = saved.find("Mgmt. point name,Store air\r\n");
    ASSERT_NE(desiccant, std::string::npos) << saved;
    const size_t heading = saved.find(kRunHeading, desiccant);
    ASSERT_NE(heading, std::string::npos);
    EXPECT_EQ(saved.substr(heading), std::string(kRunHeading) + "01/08/2023,11:00,45,1\r\n");
}

TEST_F(EnergyVentE2e, TheFanStepVariantEndsTheExportAndKeepsAnOlderFile) {
    Model({Ventilator(12, u"Hall air", 1), Desiccant(21, u"Store air")}, 12);
    site_.Write(kEnergyFileName, "older export");
    const ProgramRun run = Run();
    EXPECT_EQ(run.err, Refused("managed point 12 \"Hall air\" (type code 9, inner type 2): no "
                               "energy-data block for its kind",
                               kOutputError));
    EXPECT_NE(run.exit_status, 0);
    EXPECT_EQ(site_.Read(kEnergyFileName), "older export");
}

}  // namespace
