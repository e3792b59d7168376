// The start of the hot-water-supply manager: the gate of the hot-water
// system, a missing, unopenable, loaded or rejected HwsManagerData.mpd with
// its lines and result codes, and the restart request of a rejected file.
#include <filesystem>
#include <fstream>

#include "managers/hws/hws_group_info.h"
#include "managers/hws/hws_test_support.h"
#include "managers/hws/mdl_hws_group.h"
#include "managers/hws/mdl_hws_trend_db.h"
#include "managers/hws/points/pnt_xr_hws_abst.h"
#include "tests/support/host_fixtures.h"

namespace {

constexpr char kPowerUpLine[] = "->->->->->CHwsPntManager::PowerUp Called\n";

// A valid file is in place, so a group count of 0 shows that the system check kept it from being
// read. The state is still set: 1 for unit 0 and 3 for unit 2.
TEST_F(HwsTest, OtherSystemsReadNoFile) {
    const struct {
        int32_t zor_no;
        int32_t state;
    } cases[] = {{0, 1}, {2, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zor_no);
        manager_->ResetForTests();
        answers_.zor_no = c.zor_no;
        answers_.hws_system = false;
        files_.Put("/FLASH/HwsManagerData.mpd", HwsFileText({HwsGroupText{}}));
        testing::internal::CaptureStdout();
        EXPECT_EQ(manager_->PowerUp(), 1);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), kPowerUpLine);
        EXPECT_EQ(manager_->GetState(), c.state);
        EXPECT_EQ(manager_->GetGroupCount(), 0);
        EXPECT_EQ(manager_->GetLoadResult(c.zor_no), 0);
    }
}

// The file appears only between the two calls, so a second call that loaded would show one group.
TEST_F(HwsTest, SecondPowerUpOnlyPrints) {
    testing::internal::CaptureStdout();
    manager_->PowerUp();
    testing::internal::GetCapturedStdout();
    files_.Put("/FLASH/HwsManagerData.mpd", HwsFileText({HwsGroupText{}}));
    testing::internal::CaptureStdout();
    manager_->PowerUp();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              std::string(kPowerUpLine) + "Manager Called PowerUp in IllegalState\n");
    EXPECT_EQ(manager_->GetGroupCount(), 0);
}

// Neither case rejects the load, but they differ in the result: 0 for a missing file, 4 for one
// that cannot be opened.
TEST_F(HwsTest, MissingAndUnopenableFilesLetTheStartGoOn) {
    Loaded loaded = LoadAsItStands();
    EXPECT_TRUE(loaded.ok);
    EXPECT_EQ(loaded.out, kStart + "There is no ManagerData-FILE\n");
    EXPECT_EQ(loaded.result, 0);

    const std::filesystem::path file =
        CompressedFilePath(files_.WorkDir(), "/FLASH/HwsManagerData.mpd");
    std::filesystem::create_directories(file.parent_path());
    // The explicit length, 13 characters and 4 bytes, keeps the trailing zero bytes, which a
    // string made from a plain char pointer would lose. A gzip file ends with its uncompressed
    // size, low byte first, so these bytes read as 16.
    std::ofstream(file, std::ios::binary) << std::string("not gzip data\x10\0\0\0", 17);
    loaded = LoadAsItStands();
    EXPECT_TRUE(loaded.ok);
    EXPECT_EQ(loaded.out, kStart + "Could Not Open ManagerData-FILE\n");
    EXPECT_EQ(loaded.result, 4);
}

// Follows two groups from the text to the filed points: 2 tanks, 3 sources and 2 post-heaters of
// group 0, then 1 source of group 5, makes 8 points.
TEST_F(HwsTest, GroupsLoadWithTheirPoints) {
    answers_.zor_no = 0;
    const Loaded loaded = Load(HwsFileText(TwoGroupsOfEveryKind()));
    EXPECT_TRUE(loaded.ok);
    EXPECT_EQ(loaded.out, kStart + kEnd);
    EXPECT_EQ(loaded.result, 0);
    ASSERT_EQ(manager_->GetGroupCount(), 2);
    ASSERT_EQ(manager_->GetPointCount(), 8);

    CMdlHwsGroup* group = manager_->FindHwsGrp(500);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(manager_->FindHwsGrpByNo(5), manager_->FindHwsGrp(501));
    EXPECT_EQ(std::u16string(group->GetData().name), u"Boiler");
    // In the order of the start-up: tanks, sources, post-heaters; each in
    // its slot, at its address, with the group's report variant.
    const struct {
        int32_t type;
        int32_t index;
        int32_t address;
        int32_t variant;
    } points[] = {{35, 0, 13, 2}, {35, 1, 29, 2}, {36, 0, 0, 2},  {36, 1, 1, 2},
                  {36, 2, 2, 2},  {37, 0, 16, 2}, {37, 1, 17, 2}, {36, 0, 0, 1}};
    for (int32_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        CPntXrHwsAbst* point = manager_->GetPointAt(i);
        EXPECT_EQ(point->GetType(), points[i].type);
        EXPECT_EQ(point->GetEquipIndex(), points[i].index);
        const PCom_t record = point->GetPCom();
        EXPECT_EQ(record.concent_addr, points[i].address);
        EXPECT_EQ(record.com_value, points[i].variant);
        EXPECT_EQ(record.mgmtpt_id, -1);
        // The third part is the port, which equals the group number: 0 for the first seven points
        // and 5 for the last.
        EXPECT_EQ(point->GetPhysicalInfo(), CPhysicalInfo(0, 4, i < 7 ? 0 : 5, points[i].address));
    }
    // The list runs tanks 0..1, sources 2..4, post-heaters 5..6, so the last slot of each kind is
    // at 1, 4 and 6. The group must hold the very same objects as the manager.
    EXPECT_EQ(group->GetTank(1), manager_->GetPointAt(1));
    EXPECT_EQ(group->GetSource(2), manager_->GetPointAt(4));
    EXPECT_EQ(group->GetPostHeater(1), manager_->GetPointAt(6));
    // Three sources fill slots 0..2, so slot 3 is empty.
    EXPECT_EQ(group->GetSource(3), nullptr);
    // The name begins with the group number plus one and ends with the address in two digits:
    // group 0 at 13 gives 1 and 13, group 5 at 0 gives 6 and 00.
    EXPECT_EQ(std::u16string(manager_->GetPointAt(0)->GetPCom().mgmtpt_name), u"1:1-13");
    EXPECT_EQ(std::u16string(manager_->GetPointAt(7)->GetPCom().short_name, 6), u"6:1-00");
    ASSERT_NE(group->GetTrendDB(), nullptr);
    // The trend file carries the group number, not the id, so groups 500 and 501 get files 0 and
    // 5.
    EXPECT_STREQ(group->GetTrendDB()->GetFileName(), "/FLASH/HwsTrendDB0.dat");
    EXPECT_STREQ(manager_->FindHwsGrp(501)->GetTrendDB()->GetFileName(), "/FLASH/HwsTrendDB5.dat");

    // The group records as the history texts read them.
    PHwsPrp_t record;
    ASSERT_TRUE(GetHwsGroupInfo(501, record));
    EXPECT_EQ(std::u16string(record.name), u"Annex");
    EXPECT_EQ(record.group_no, 5);
    EXPECT_EQ(record.source_count, 1);
    EXPECT_FALSE(GetHwsGroupInfo(502, record));
}

// A count of 0 is a valid list, and the end line is still printed, unlike for a missing file.
TEST_F(HwsTest, EmptyBlockLoadsNoGroup) {
    const Loaded loaded = Load(HwsFileText({}));
    EXPECT_TRUE(loaded.ok);
    EXPECT_EQ(loaded.out, kStart + kEnd);
    EXPECT_EQ(manager_->GetGroupCount(), 0);
}

// One rejected file with what it must leave behind. The defaults describe the usual case: the main
// unit, with nothing filed.
struct Rejected {
    const char* name;
    std::string text;
    std::string lines;
    int32_t result;
    int32_t groups_left = 0;
    int32_t points_left = 0;
    int32_t zor_no = 0;
};

// Takes a plain function pointer, so the lambdas passed in must not capture anything.
HwsGroupText With(void (*change)(HwsGroupText& group)) {
    HwsGroupText group;
    change(group);
    return group;
}

TEST_F(HwsTest, RejectedFilesGiveTheirLinesAndCodes) {
    // Messages run from the innermost failure outwards: the record's own lines, its place in the
    // list, then the block.
    const std::string order0 = "Hws Load Err Order[0]\nLoad Error in HwsBlock\n";
    const std::string group_failed = "LoadData Err CMdlHwsGroup\n" + order0;
    const HwsGroupText group;
    // The result codes seen here are 4 for a broken frame, 5 for the file version, 6 for a sub
    // unit, 8 for a bad record and 10 for an unknown tag. With the repeated id the first record
    // stays loaded with its 1 tank, 2 sources and 1 post-heater, hence 4 points. With three tanks
    // the failure comes before any source is made, hence 2.
    const Rejected cases[] = {
        {"head version 3", HwsFileText({}, 3), "File Vers is not Current\n", 5},
        {"no head", "All\n2\n", "No StartBlock of File Head\n", 4},
        {"another head name", ":S\nALL\n2\n", "Illegal Start Name of File\n", 4},
        {"no block start", ":S\nAll\n2\nBlockHws\n",
         "No StartBlock of HwsBlock\nLoad Error in HwsBlock\n", 4},
        {"another block name", ":S\nAll\n2\n:S\nBlockHwz\n0\n:BlockHws\n",
         "Illegal Start Name of HwsBlock\nLoad Error in HwsBlock\n", 4},
        {"no block end", ":S\nAll\n2\n:S\nBlockHws\n0\n",
         "Illegal End Name of HwsBlock\nLoad Error in HwsBlock\n", 4},
        {"a record without its start", ":S\nAll\n2\n:S\nBlockHws\n1\nHwsGroup\n",
         "No StartBlock of Hws\n" + order0, 4},
        {"another tag", HwsFileText({With([](HwsGroupText& g) { g.tag = "HwsGroupe"; })}),
         "UnKnown Pnt Type Name\n" + order0, 10},
        {"a tag line cut off", ":S\nAll\n2\n:S\nBlockHws\n1\n:S\n", order0, 8},
        {"group version 1", HwsFileText({With([](HwsGroupText& g) { g.version = 1; })}),
         "Illegal Data Vaersion of CMdlHwsGroup\n" + group_failed, 8},
        {"group number 8", HwsFileText({With([](HwsGroupText& g) { g.group_no = 8; })}),
         "Out of renge CHwsPntManager::AddHwsGrp\nCould not Add to Manager HwsGroup\n" +
             group_failed,
         8},
        {"a repeated group id", HwsFileText({group, With([](HwsGroupText& g) { g.group_no = 1; })}),
         "Dup ID CHwsPntManager::AddHwsGrp\nCould not Add to Manager HwsGroup\n"
         "LoadData Err CMdlHwsGroup\nHws Load Err Order[1]\nLoad Error in HwsBlock\n",
         8, 1, 4},
        // The third tank takes the first tank's address: the two made stay
        // filed, the group leaves the manager's list.
        {"three tanks", HwsFileText({With([](HwsGroupText& g) { g.tanks = 3; })}),
         "CPntXrHwsTank::AddPoint Addr Duplicate\n" + group_failed, 8, 0, 2},
        {"a group on a sub unit", HwsFileText({group}), order0, 6, 0, 0, 1},
    };
    for (const Rejected& c : cases) {
        SCOPED_TRACE(c.name);
        // Needed in each round, since the manager keeps the unit number once asked and would miss
        // the new one set on the next line.
        manager_->ResetForTests();
        answers_.zor_no = c.zor_no;
        const Loaded loaded = Load(c.text);
        EXPECT_FALSE(loaded.ok);
        EXPECT_EQ(loaded.out, kStart + c.lines);
        EXPECT_EQ(loaded.result, c.result);
        EXPECT_EQ(manager_->GetGroupCount(), c.groups_left);
        EXPECT_EQ(manager_->GetPointCount(), c.points_left);
        // The only group that ever survives is the default record, which has number 0, so the
        // lookup by number must agree with the count.
        EXPECT_EQ(manager_->FindHwsGrpByNo(0) == nullptr, c.groups_left == 0);
    }
}

// Unit 9 has no place in the table of units 0..5. Version 3 would store code 5 for a valid unit;
// here neither that nor the mark of a load under way may land in another unit's entry.
TEST_F(HwsTest, LoadResultOfAUnitBeyondTheTableIsNotKept) {
    answers_.zor_no = 9;
    const Loaded loaded = Load(HwsFileText({}, 3));
    EXPECT_FALSE(loaded.ok);
    EXPECT_EQ(loaded.result, 0);
    for (int32_t unit = 0; unit < kHwsUnitCount; ++unit) {
        EXPECT_EQ(manager_->GetLoadResult(unit), 0);
    }
}

TEST_F(HwsTest, RejectedFileEndsWithTheRestartRequest) {
    files_.Put("/FLASH/HwsManagerData.mpd", HwsFileText({}, 3));
    // The exit check runs PowerUp in a child process, so the test itself goes on. On POSIX a
    // parent sees only the low eight bits of an exit status, where 259 becomes 3, so the expected
    // value passes through the helper.
    EXPECT_EXIT(manager_->PowerUp(), ::testing::ExitedWithCode(StatusSeenByParent(259)), "");
}

}  // namespace
