// The unit-role rule of the loader, CPntManager::PowerUp and the
// optimised-start records.
#include <cstring>
#include <string>
#include <vector>

#include "points/core/loader/loader_test_support.h"
#include "points/core/loader/opt_startup.h"
#include "points/core/point_test_support.h"
#include "stores/bbram/bbram.h"
#include "tests/support/host_fixtures.h"

namespace {

using mdp::Block;

// Writes a block whose count and raw item text are given separately, so a record can stop right
// after its tag lines.
std::string Items(const std::string& name, const std::string& items, int64_t count = 1) {
    return TextBlockWriter().Head(name).Int(count).Raw(items).End(name).Text();
}

struct RoleCase {
    // Becomes the suffix of the test's name, where GoogleTest takes only letters, digits and
    // underscores and needs each name to be unique.
    const char* name;
    int32_t zor_no;
    void (*change)(mdp::File& file);
    // Otherwise the state the manager is expected to hold after the failed load.
    int32_t code;  // 0: the file loads
    // The output expected after the start line of a failed load; cases that load leave it empty,
    // since the test builds their output itself.
    std::string lines;
};

// These two strings must stand above kRoleCases: objects of one file are initialised in the order
// of their definition, and the table joins them while it is made.
const std::string P = "->->->->->Manager Load Periodic File\n";
const std::string kOrder0 = "Pnt Load Err Order[0]\nLoad Error in PointBlock\n";

// Code 6 is the refusal of a record that the unit's role may not hold. RemotePointOnSub ends with
// 8 instead: a sub unit may hold "XrAo-R", so the load gets as far as the point's own data, which
// this record lacks. The empty group and area blocks load on a sub unit, as only an item in them
// is refused.
const RoleCase kRoleCases[] = {
    {"PortOnSub", 1,
     [](mdp::File& f) { f.ports = Block("BlockPort", {mdp::PortItem("Port", 0, 0)}); }, 6,
     P + "Load Error in PortBlock\n"},
    {"ProxyPortOnSub", 2,
     [](mdp::File& f) { f.ports = Block("BlockPort", {mdp::PortItem("Port-P", 0, 0)}); }, 6,
     P + "Load Error in PortBlock\n"},
    {"RemotePortOnSub", 1,
     [](mdp::File& f) { f.ports = Block("BlockPort", {mdp::PortItem("Port-R", 1, 0)}); }, 0, ""},
    {"ModbusPortOnSub", 1,
     [](mdp::File& f) { f.ports = Block("BlockPort", {mdp::ModbusItem(0, 1, 0)}); }, 0, ""},
    {"MainPointOnSub", 1, [](mdp::File& f) { f.points = Items("BlockPnt", ":S\nDi\n0\n"); }, 6,
     P + kOrder0},
    {"ProxyPointOnSub", 1, [](mdp::File& f) { f.points = Items("BlockPnt", ":S\nXrIn-P\n0\n"); }, 6,
     P + kOrder0},
    {"RemotePointOnSub", 1, [](mdp::File& f) { f.points = Items("BlockPnt", ":S\nXrAo-R\n0\n"); },
     8, P + "LoadData Err CPntXrAoRemote\n" + kOrder0},
    {"RemotePointOnMain", 0, [](mdp::File& f) { f.points = Items("BlockPnt", ":S\nAi-R\n0\n"); }, 6,
     P + kOrder0},
    {"NoGroupsOnSub", 1, [](mdp::File& f) { f.groups = Block("BlockGrp", {}); }, 0, ""},
    {"GroupOnSub", 1,
     [](mdp::File& f) { f.groups = Block("BlockGrp", {mdp::GroupItem(u"g", {})}); }, 6,
     P + "Load Error in GroupBlock\n"},
    {"NoAreasOnSub", 3, [](mdp::File& f) { f.areas = Block("BlockArea", {}); }, 0, ""},
    {"AreaOnSub", 3,
     [](mdp::File& f) { f.areas = Block("BlockArea", {mdp::AreaItem(0, u"", {})}); }, 6,
     P + "Load Error in AreaBlock\n"},
};

class RoleTest : public LoaderTest, public testing::WithParamInterface<RoleCase> {};

TEST_P(RoleTest, EachUnitTakesOnlyItsRecords) {
    const RoleCase& c = GetParam();
    // The unit number has to be set before the load, which judges every record by it.
    answers_.zor_no = c.zor_no;
    mdp::File file;
    c.change(file);
    const Loaded loaded = Load(file.Text());
    EXPECT_EQ(loaded.ok, c.code == 0);
    EXPECT_EQ(loaded.state, c.code);
    EXPECT_EQ(loaded.out, kStartLoadLine + (c.code == 0 ? P + kEndLoadLine : c.lines));
}

INSTANTIATE_TEST_SUITE_P(Roles, RoleTest, testing::ValuesIn(kRoleCases),
                         [](const testing::TestParamInfo<RoleCase>& info) {
                             return std::string(info.param.name);
                         });

// With no stored file the state stays the one PowerUp chose before loading, 3 for any unit number
// but 0.
TEST_F(PowerUpTest, SubUnitState) {
    answers_.zor_no = 1;
    EXPECT_EQ(PowerUp(),
              kPowerUpLine + std::string(kStartLoadLine) + "There is no ManagerData-FILE\n");
    EXPECT_EQ(manager_.GetState(), 3);
}

// PowerUp makes the error history after the load and only for system type 1, so its lines follow
// the missing-file line.
TEST_F(PowerUpTest, ErrorHistoryStoreOnSystemType1) {
    BbramLoadImage();
    answers_.system_type = 1;
    EXPECT_EQ(PowerUp(), kPowerUpLine + std::string(kStartLoadLine) +
                             "There is no ManagerData-FILE\n"
                             "->->->->->Start Create MdlErrHistDB\n"
                             "    ->->->->->Start Init MdlErrHistDB\n"
                             "    ->->->->->Start Load MdlErrHistDB\n"
                             "->->->->->End Create MdlErrHistDB\n");
}

TEST_F(PowerUpTest, RejectedFileEndsWithTheRestartRequest) {
    files_.Put("/FLASH/ManagerData.mpd", ":S\nAll\n3\n");
    // The call ends the process, so EXPECT_EXIT runs it in a child. On POSIX a parent gets only
    // the low eight bits of an exit status: 259 arrives as 3.
    EXPECT_EXIT(manager_.PowerUp(), testing::ExitedWithCode(StatusSeenByParent(259)), "");
}

// The optimised-start records go to the type-9 points they name.
struct Handed {
    int32_t id;
    std::vector<uint8_t> record;
};
// A global, because the taker is a plain function pointer and its lambda can capture nothing.
std::vector<Handed> g_handed;

class OptStartupTest : public LoaderTest {
protected:
    void SetUp() override {
        LoaderTest::SetUp();
        g_handed.clear();
        SetOptStartRecordTaker([](CMiraPoint* point, const uint8_t(&record)[60]) {
            // The bytes are copied, since the record is a local array of LoadOptStartup's loop and
            // ends with the pass.
            g_handed.push_back({point->GetId(), std::vector<uint8_t>(record, record + 60)});
        });
        EXPECT_EQ(manager_.RegisterPoint(&indoor_), 1);
        EXPECT_EQ(manager_.RegisterPoint(&outdoor_), 1);
    }
    void TearDown() override {
        // The taker is shared by the whole program; left installed, it would go on collecting
        // records in later tests.
        SetOptStartRecordTaker(nullptr);
        LoaderTest::TearDown();
    }

    // Lowest byte first: 300 is 0x12C and gives 2C 01 00 00. The braces build the string from a
    // list of characters, so zero bytes stay in it.
    static std::string Le32(uint32_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8),
                           static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
    }
    static std::string Record(uint32_t id, char fill) { return Le32(id) + std::string(60, fill); }

    // The two points differ in type, so a record can name a point that exists and still not be
    // handed over.
    TestPoint indoor_{kTypeXrUnit, 300};
    TestPoint outdoor_{kTypeXrOuter, 301};
};

TEST_F(OptStartupTest, OnlyTheIndoorTypeUnitTakesItsRecord) {
    // The first word must be 0 and the second is the count. The outdoor record comes first, which
    // shows that the loop goes on after a record nobody takes.
    files_.Put("/FLASH/OptStartup.dat", Le32(0) + Le32(2) + Record(301, 'o') + Record(300, 'i'));
    manager_.LoadOptStartup();
    ASSERT_EQ(g_handed.size(), 1u);
    EXPECT_EQ(g_handed[0].id, 300);
    EXPECT_EQ(g_handed[0].record, std::vector<uint8_t>(60, 'i'));
}

TEST_F(OptStartupTest, OtherVersionHandsNothing) {
    // With 1 as the first word the load returns before it reads the count, though a valid record
    // follows.
    files_.Put("/FLASH/OptStartup.dat", Le32(1) + Le32(1) + Record(300, 'i'));
    manager_.LoadOptStartup();
    EXPECT_TRUE(g_handed.empty());
}

TEST_F(OptStartupTest, ShortRecordIsHandedZeroFilledAndAHugeCountStopsAtTheEnd) {
    // The second record has 30 of its 60 bytes, so none of them is used and zeros are handed over.
    // The third pass cannot read an identifier, which ends the loop despite the count of
    // 0x7FFFFFFF.
    files_.Put("/FLASH/OptStartup.dat",
               Le32(0) + Le32(0x7FFFFFFF) + Record(300, 'a') + Le32(300) + std::string(30, 'b'));
    manager_.LoadOptStartup();
    ASSERT_EQ(g_handed.size(), 2u);
    EXPECT_EQ(g_handed[0].record, std::vector<uint8_t>(60, 'a'));
    EXPECT_EQ(g_handed[1].record, std::vector<uint8_t>(60, 0));
}

TEST_F(OptStartupTest, MissingFileHandsNothing) {
    manager_.LoadOptStartup();
    EXPECT_TRUE(g_handed.empty());
}

}  // namespace
