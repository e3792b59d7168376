// The desiccant ventilator's record: it loads from records of the test
// writer in versions 0 and 1 and writes version 1 back, it registers as
// inner type 5 (display kind 106) and refuses a second unit at its address,
// and the kind has no Proxy or Remote tag.
#include <string>

#include "points/core/gui_lib/pnt_gui_lib.h"
#include "points/network/arvena/arvena_test_support.h"

namespace {

using namespace arvena_test;

class ArvenaRecordTest : public ArvenaTest {};

TEST_F(ArvenaRecordTest, LoadsAndWritesItsRecordBack) {
    for (const int32_t trend : {0, 1}) {
        SCOPED_TRACE(trend);
        ArvenaDef def = Def(30 + trend);
        def.pcom.trend = trend;
        def.rep[0] = 600;
        def.ins = InSDef{.rkk_value = {0, 1, 1}};
        def.index = 1;
        def.values.vistra_address = 9;
        def.values.rkk_mask = 1;
        def.values.warning_pair = 1;
        def.stored[0] = 2;
        def.stored[2] = -3;
        def.record_flag = 1;
        CPntXrArvena* unit = FiledAs<CPntXrArvenaLocal>(def.Body());
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->GetType(), 9);
        EXPECT_EQ(unit->GetInnerType(), 5);
        EXPECT_EQ(unit->GetVistraAddress(), 9);
        EXPECT_EQ(CPntGUILib::GetPntDispType(30 + trend), 106);
        int32_t stored[3];
        unit->GetStoredSettings(stored);
        EXPECT_EQ(stored[0], 2);
        EXPECT_EQ(stored[1], 4096);
        EXPECT_EQ(stored[2], -3);
        // The restore operation takes the RKK items of the loaded "InS".
        const XrInnerOperation_t restore = unit->GetRestoreOperation();
        EXPECT_EQ(restore.rkk_given[0], 1);
        EXPECT_EQ(restore.rkk_value[0], 0);
        // The saver writes the RKK record ({2, 1, 1}) into "InS".
        def.ins.rkk_value[0] = 2;
        EXPECT_EQ(SavedRecord(*unit), Framed("XrArvena", def.Body()));
    }
}

TEST_F(ArvenaRecordTest, VersionZeroHasNoRecordFlagAndIsWrittenAsVersionOne) {
    ArvenaDef def = Def(4);
    def.version = 0;
    CPntXrArvena* unit = FiledAs<CPntXrArvenaLocal>(def.Body());
    ASSERT_NE(unit, nullptr);
    def.version = 1;
    EXPECT_EQ(SavedRecord(*unit), Framed("XrArvena", def.Body()));
}

TEST_F(ArvenaRecordTest, RegistrationRefusalPrintsItsLine) {
    ASSERT_NE(FiledAs<CPntXrArvenaLocal>(Def(1).Body()), nullptr);
    ArvenaDef twin = Def(2);
    twin.pcom.concent = kAddress + 1;
    const Loaded<CPntXrArvenaLocal> loaded = Load<CPntXrArvenaLocal>(twin.Body());
    EXPECT_FALSE(loaded.ok);
    EXPECT_EQ(loaded.out,
              "Dup Physical CPntManager::AddXrArvena\nCould not Add to Manager XrArvena\n");
}

TEST_F(ArvenaRecordTest, NoProxyOrRemoteTagOfTheKindExists) {
    EXPECT_EQ(ThroughFactory(Framed("XrArvena-P", Def(5).Body()), 0).code,
              ThroughFactory(Framed("NoSuchKind", Def(5).Body()), 0).code);
}

}  // namespace
