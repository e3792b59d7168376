// The indoor unit's record: the three forms load from records of the test
// writer and write them back line for line, the registration checks apply, the after-load step
// takes the RKK record and the restore by the Wat restore mode, and only the Local form takes the
// configured timer-extension duration.
#include <string>

#include "foundation/xml/nc_xml_buf.h"
#include "points/core/gui_lib/pnt_gui_lib.h"
#include "points/core/unit_stores/xr_inner_rkk_db.h"
#include "points/network/inner/inner_makers.h"
#include "points/network/inner/inner_test_support.h"

namespace {

using namespace inner_test;

class InnerRecordTest : public InnerTest {};

// Each form is filled with values that differ from zero, loaded, and saved again. The final
// comparison with the same body shows that settling the record and the after-load step alter
// nothing in it here.
TEST_F(InnerRecordTest, EveryFormLoadsAndWritesItsRecordBack) {
    for (const std::string tag : {"XrIn", "XrIn-P", "XrIn-R"}) {
        SCOPED_TRACE(tag);
        // The Remote form is loaded as on a sub unit, the other two as on the main unit.
        answers_.zor_no = tag == "XrIn-R" ? 1 : 0;
        InnerDef def = Def(tag, 40);
        def.pcom.trend = tag == "XrIn-R" ? 0 : 1;
        def.rep[0] = 3600;
        def.rep[1] = 7;
        def.wat.restore_mode = 1;
        def.ins = kGivenOperation;
        def.index = 2;
        def.values.vistra_address = 12;
        def.values.if_addr = 5;
        def.lims = LimSDef{1, 0, {28.0, 24.0, 30.0, 16.5}};
        def.heat_opt = 1;
        options_.te_duration = 7200;  // the Local form's duration is the file's too
        CPntXrInner* unit =
            FiledFormOf<CPntXrInner, CPntXrInnerLocal, CPntXrInnerProxy, CPntXrInnerRemote>(
                tag, def.Body(), 1);
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->GetType(), 9);
        EXPECT_EQ(unit->GetInnerType(), 0);
        EXPECT_EQ(unit->GetVistraAddress(), 12);
        EXPECT_EQ(unit->GetIfAddr(), 5);
        EXPECT_EQ(unit->GetLimS().cooling_upper, TempValue_t::FromFloat(28.0f));
        EXPECT_EQ(CPntGUILib::GetPntDispType(40), 101);
        EXPECT_EQ(SavedRecord(*unit), Framed(tag, def.Body()));
        // The next form uses the same id 40, which would be refused as a duplicate if this unit
        // stayed registered.
        manager_->Clear();
    }
}

// Each refused unit collides with an earlier one in a single property, so the expected line names
// exactly the check that stopped it. The unit with id 1 loaded here is the partner of the first
// two cases.
TEST_F(InnerRecordTest, RegistrationRefusesDuplicates) {
    ASSERT_NE(LoadUnit<TestLocal>(Def("XrIn", 1)), nullptr);
    struct Case {
        InnerDef def;
        std::string line;
    };
    InnerDef same_id = Def("XrIn", 1);
    // The address is moved away so that only the id collides.
    same_id.pcom.concent = 60;
    InnerDef same_address = Def("XrIn-P", 2);
    // The id differs, but this is the address of the unit with id 1. The check also holds across
    // forms, as this one is a Proxy and that one a Local.
    same_address.pcom.concent = kAddress + 1;
    InnerDef vistra_a = Def("XrIn", 3);
    vistra_a.values.vistra_address = 7;
    InnerDef vistra_b = Def("XrIn", 4);
    vistra_b.values.vistra_address = 7;
    InnerDef vistra_other_port = Def("XrIn", 7);
    vistra_other_port.values.vistra_address = 7;
    vistra_other_port.pcom.port_no = kPortNo + 1;
    InnerDef if_a = Def("XrIn", 8);
    if_a.values.if_addr = 205;
    InnerDef if_b = Def("XrIn", 9);
    // 205 is no multiple of 100, so it is compared, unlike the 300 used further down.
    if_b.values.if_addr = 205;
    // These three have to register first: vistra_a and if_a are what vistra_b and if_b then
    // collide with.
    EXPECT_TRUE(Load<TestLocal>(vistra_a.Body()).ok);
    EXPECT_TRUE(Load<TestLocal>(vistra_other_port.Body()).ok);  // per unit and port
    EXPECT_TRUE(Load<TestLocal>(if_a.Body()).ok);
    const Case cases[] = {
        {same_id, "Dup ID CPntManager::AddXrInner\nCould not Add to Manager XrInner\n"},
        {same_address,
         "Dup Physical CPntManager::AddXrInner\nCould not Add to Manager XrInner-P\n"},
        {vistra_b, "Dup VistraAddress CPntManager::AddXrInner\nCould not Add to Manager XrInner\n"},
        {if_b, "Dup 485Address CPntManager::AddXrInner\nCould not Add to Manager XrInner\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto loaded =
            LoadFormOf<CPntXrInner, TestLocal, TestProxy, TestRemote>(c.def.tag, c.def.Body(), 1);
        // The output holds two lines: the manager's reason, then the loader's message naming the
        // form.
        EXPECT_FALSE(loaded.ok);
        EXPECT_EQ(loaded.out, c.line);
    }
    // Vistra address 0 is no address, and an if-addr that is a multiple of
    // 100 is not compared: two such units both register.
    InnerDef plain_a = Def("XrIn", 5);
    plain_a.values.if_addr = 300;
    InnerDef plain_b = Def("XrIn", 6);
    plain_b.values.if_addr = 300;
    EXPECT_TRUE(Load<TestLocal>(plain_a.Body()).ok);
    EXPECT_TRUE(Load<TestLocal>(plain_b.Body()).ok);
}

// Walks the restore modes through RegisterAndRestore. Mode 0 takes over the stored operation,
// hence 25.0. Modes 1 and 4 request a restore without on/off, mode 2 forces on, mode 3 forces off,
// and these keep 28.0. Modes 5 and -1 raise no effective request.
TEST_F(InnerRecordTest, AfterLoadRestoreByWatRestoreMode) {
    struct Case {
        int64_t mode;
        int64_t stored_given;  // the stored operation's on/off-given byte
        int32_t request;       // the restore request after loading
        uint8_t on_off_given;  // the restore operation's on/off given and value
        int32_t on_off;
        int32_t set_point_x10;
    };
    // The stored operation is {on, mode 4, 25.0}; the restore operation is
    // constructed with mode 4 and 28.0 and no on/off given.
    const Case cases[] = {
        {0, 1, 1, 1, 1, 250}, {0, -1, 255, 255, 1, 250}, {1, 1, 1, 0, 0, 280},
        {4, 1, 1, 0, 0, 280}, {2, 1, 1, 1, 1, 280},      {3, 1, 1, 1, 0, 280},
        {5, 1, 0, 0, 0, 280}, {-1, 1, 0, 0, 0, 280},
    };
    int32_t id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // A new id for each case, since the units of earlier cases stay registered.
        InnerDef def = Def("XrIn", ++id);
        def.wat.restore_mode = c.mode;
        def.ins = InSDef{.on_off = 1,
                         .mode = 4,
                         .set_point = 25.0,
                         .on_off_given = c.stored_given,
                         .mode_given = 1,
                         .set_point_given = 1};
        CPntXrInner* unit = LoadUnit<TestLocal>(def);
        ASSERT_NE(unit, nullptr);
        const XrInnerOperation_t restore = unit->GetRestoreOperation();
        EXPECT_EQ(unit->GetRestoreRequest(), c.request);
        EXPECT_EQ(restore.on_off_given, c.on_off_given);
        EXPECT_EQ(restore.on_off, c.on_off);
        // Adding 0.5 before the cut rounds to the nearest tenth: 25.0 becomes 250.5 and then 250.
        EXPECT_EQ(static_cast<int32_t>(restore.set_point * 10.0f + 0.5f), c.set_point_x10);
        // The RKK items are given in the restore operation whatever the mode.
        EXPECT_EQ(restore.rkk_given[0], 1);
    }
}

TEST_F(InnerRecordTest, TheRkkRecordComesFromTheStoreOnTheMainUnit) {
    XrRkkInfo_t stored;
    // Item 1 keeps its default of 1, so the stored record is {0, 1, 0} and differs from the
    // constructed {2, 1, 1} in two places.
    stored.item[0] = 0;
    stored.item[2] = 0;
    // The key is the unit number, port and address; the test definitions place id 30 at kAddress +
    // 30. It must be stored before loading, as the after-load step reads it.
    CXrInnerRkkDB::getObj()->SetRKKInfo(0, kPortNo, kAddress + 30, stored);
    InnerDef def = Def("XrIn", 30);
    CPntXrInner* unit = LoadUnit<TestLocal>(def);
    ASSERT_NE(unit, nullptr);
    uint8_t rkk[3];
    unit->GetRkk(rkk);
    EXPECT_EQ(rkk[0], 0);
    EXPECT_EQ(rkk[1], 1);
    EXPECT_EQ(rkk[2], 0);
    // The restore operation takes its items from the loaded record, not from the constructor's
    // defaults.
    EXPECT_EQ(unit->GetRestoreOperation().rkk_value[0], 0);
    // A new record goes back to the store; the saver writes the record.
    const uint8_t changed[3] = {2, 0, 1};
    unit->SetRkk(changed);
    // SetRkk writes through to the store at once, without waiting for a save.
    EXPECT_EQ(CXrInnerRkkDB::getObj()->GetRKKInfo(0, kPortNo, kAddress + 30).item[1], 0);
    const std::string saved = SavedRecord(*unit);
    InnerDef expected = def;
    // SaveData copies the current items into the stored operation, so only these values differ
    // from the loaded record.
    expected.ins.rkk_value = {2, 0, 1};
    EXPECT_EQ(saved, Framed("XrIn", expected.Body()));

    // On a sub unit the Remote point's record is {2, 1, 1} whatever is stored.
    answers_.zor_no = 1;
    InnerDef remote = Def("XrIn-R", 31);
    // The same {0, 1, 0} is stored for this address, so reading {2, 1, 1} shows that the Remote
    // form sets the defaults without consulting the store.
    CXrInnerRkkDB::getObj()->SetRKKInfo(0, kPortNo, kAddress + 31, stored);
    CPntXrInner* sub = LoadUnit<TestRemote>(remote);
    ASSERT_NE(sub, nullptr);
    sub->GetRkk(rkk);
    EXPECT_EQ(rkk[0], 2);
    EXPECT_EQ(rkk[1], 1);
    EXPECT_EQ(rkk[2], 1);
    EXPECT_EQ(sub->GetRunState(), RunState::kRunning);
}

// The record says 600 and the option 1800, so the value found tells which of the two was used:
// 1800 for the Local form, and the record's 600 for the Proxy and Remote.
TEST_F(InnerRecordTest, OnlyTheLocalFormTakesTheConfiguredDuration) {
    options_.te_duration = 1800;
    for (const std::string tag : {"XrIn", "XrIn-P", "XrIn-R"}) {
        SCOPED_TRACE(tag);
        answers_.zor_no = tag == "XrIn-R" ? 1 : 0;
        InnerDef def = Def(tag, 50);
        def.te_duration = 600;
        CPntXrInner* unit =
            FiledFormOf<CPntXrInner, CPntXrInnerLocal, CPntXrInnerProxy, CPntXrInnerRemote>(
                tag, def.Body(), 1);
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->GetConfig().te_duration, tag == "XrIn" ? 1800 : 600);
        manager_->Clear();
    }
}

// Both values are settled in AcceptRecord: 7 is reduced to 1, and the fan capability starts at 2
// whatever the record holds.
TEST_F(InnerRecordTest, FanControlAndFanCapabilityAreSettledOnLoad) {
    InnerDef def = Def("XrIn", 60);
    def.values.fan_control = 7;  // any non-zero value is 1
    CPntXrInner* unit = LoadUnit<TestLocal>(def);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->GetConfig().fan_control, 1);
    EXPECT_EQ(unit->GetFanStepCap(), 2);
}

// The indoor type is 0, which is also what the writer falls back to for a type outside 1 to 4.
TEST_F(InnerRecordTest, ManagementPointElementNamesSubTypeAndVistraAddress) {
    InnerDef def = Def("XrIn", 70);
    def.values.vistra_address = 21;
    CPntXrInner* unit = LoadUnit<TestLocal>(def);
    ASSERT_NE(unit, nullptr);
    CNcXmlBuf buffer;
    unit->WriteMgmtPointXml(&buffer);
    const std::string text(buffer.GetData());
    EXPECT_NE(text.find("<mgmtpt-subtype>0</mgmtpt-subtype>"), std::string::npos) << text;
    EXPECT_NE(text.find("<vistra-addr>21</vistra-addr>"), std::string::npos) << text;
}

// Marks one early byte and the very last one, so a copy that is cut short or shifted would show.
// The call goes through the CMiraPoint hand-over and its cast, not directly to the unit.
TEST_F(InnerRecordTest, OptStartRecordsReachTheUnit) {
    CPntXrInner* unit = LoadUnit<TestLocal>(Def("XrIn", 80));
    ASSERT_NE(unit, nullptr);
    uint8_t record[60] = {};
    record[3] = 40;
    record[59] = 9;
    TakeXrInnerOptStartRecord(unit, record);
    uint8_t out[60] = {};
    unit->GetOptStartRecord(out);
    EXPECT_EQ(out[3], 40);
    EXPECT_EQ(out[59], 9);
    // A dynamic cast of a null pointer gives null, so the hand-over ends without touching a unit.
    TakeXrInnerOptStartRecord(nullptr, record);  // no point: nothing happens
}

}  // namespace
