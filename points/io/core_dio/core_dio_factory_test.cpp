// A whole ManagerData.mpd of controller digital points gives the export its
// digital inputs and their input use.
#include <string>

#include "points/core/loader/manager_data_test_file.h"
#include "points/io/core_dio/core_di.h"
#include "points/io/core_dio/core_dio_test_records.h"
#include "points/io/core_dio/core_do.h"

namespace {

using namespace io_test;

using CoreDioFactoryTest = IoPointTest;

// Port type 1 suits the inputs; a test that needs an output changes it to 2.
DigitalDef Def(const std::string& tag, int32_t id) {
    DigitalDef def;
    def.tag = tag;
    def.pcom.id = id;
    def.pcom.port_type = 1;
    def.pcom.concent = id;
    return def;
}

TEST_F(CoreDioFactoryTest, ManagerDataGivesTheExportItsInputs) {
    DigitalDef plain = Def("Di", 5);
    DigitalDef passive = Def("Di", 6);
    passive.values = {1, 1};
    DigitalDef output = Def("Do", 7);
    output.pcom.port_type = 2;
    mdp::File file;
    // The block mixes two inputs with one output, so the load has to pick the right class for each
    // record from its tag.
    file.points = mdp::Block("BlockPnt", {Framed("Di", plain.Body()), Framed("Di", passive.Body()),
                                          Framed("Do", output.Body())});
    // The file must be in place before LoadManagerData runs, which takes no path from the test.
    files_.Put("/FLASH/ManagerData.mpd", file.Text());
    // Printed text is captured and dropped, as only the resulting points matter here.
    testing::internal::CaptureStdout();
    EXPECT_TRUE(manager_->LoadManagerData());
    testing::internal::GetCapturedStdout();

    ASSERT_NE(FindCoreDiById(5), nullptr);
    EXPECT_EQ(FindCoreDiById(5)->GetInputUse(), 0);
    ASSERT_NE(FindCoreDiById(6), nullptr);
    EXPECT_EQ(FindCoreDiById(6)->GetInputUse(), 1);
    // Identifier 7 is filed, as the next checks show, but it belongs to an output and so is no
    // input for the export.
    EXPECT_EQ(FindCoreDiById(7), nullptr);
    ASSERT_NE(manager_->FindPointById(7), nullptr);
    EXPECT_EQ(manager_->FindPointById(7)->GetType(), 3);
}

}  // namespace
