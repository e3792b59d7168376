// The point factory makes the controller digital points from their kind
// lines, on the unit role each tag belongs to, and a whole ManagerData.mpd
// of them gives the export its digital inputs and their input use.
#include <string>

#include "points/core/loader/manager_data_test_file.h"
#include "points/io/core_dio/core_di.h"
#include "points/io/core_dio/core_dio_test_records.h"
#include "points/io/core_dio/core_do.h"

namespace {

using namespace io_test;

using CoreDioFactoryTest = IoPointTest;

DigitalSpec Spec(const std::string& tag, int32_t id) {
    DigitalSpec spec;
    spec.tag = tag;
    spec.pcom.id = id;
    spec.pcom.port_type = 1;
    spec.pcom.concent = id;
    return spec;
}

TEST_F(CoreDioFactoryTest, EachTagMakesItsFormOnItsUnit) {
    struct Case {
        const char* tag;
        int32_t zor_no;
        bool (*is_form)(CMiraPoint*);
    } cases[] = {
        {"Di", 0, IsForm<CPntCoreDiLocal>},    {"Di-P", 0, IsForm<CPntCoreDiProxy>},
        {"Di-R", 1, IsForm<CPntCoreDiRemote>}, {"Do", 0, IsForm<CPntCoreDoLocal>},
        {"Do-P", 0, IsForm<CPntCoreDoProxy>},  {"Do-R", 2, IsForm<CPntCoreDoRemote>},
    };
    int32_t id = 0;
    for (const Case& c : cases) {
        ++id;
        ExpectFactoryMakes(c.tag, Spec(c.tag, id).Body(), c.zor_no, id, c.is_form);
    }
}

TEST_F(CoreDioFactoryTest, ManagerDataGivesTheExportItsInputs) {
    DigitalSpec plain = Spec("Di", 5);
    DigitalSpec passive = Spec("Di", 6);
    passive.values = {1, 1};
    DigitalSpec output = Spec("Do", 7);
    output.pcom.port_type = 2;
    mdp::File file;
    file.points = mdp::Block("BlockPnt", {Framed("Di", plain.Body()), Framed("Di", passive.Body()),
                                          Framed("Do", output.Body())});
    files_.Put("/FLASH/ManagerData.mpd", file.Text());
    testing::internal::CaptureStdout();
    EXPECT_TRUE(manager_->LoadManagerData());
    testing::internal::GetCapturedStdout();

    ASSERT_NE(FindCoreDiById(5), nullptr);
    EXPECT_EQ(FindCoreDiById(5)->GetInputUse(), 0);
    ASSERT_NE(FindCoreDiById(6), nullptr);
    EXPECT_EQ(FindCoreDiById(6)->GetInputUse(), 1);
    EXPECT_EQ(FindCoreDiById(7), nullptr);
    ASSERT_NE(manager_->FindPointById(7), nullptr);
    EXPECT_EQ(manager_->FindPointById(7)->GetType(), 3);
}

}  // namespace
