// The air-handling unit's record: every form loads and writes it back line
// for line, a section of another kind fails the load, an identifier filed by
// another form is refused, and the after-load step takes the restore by the
// Wat restore mode.
#include <string>

#include "points/core/gui_lib/pnt_gui_lib.h"
#include "points/network/airhan/pnt_xr_airhan.h"
#include "points/network/unit_shift/shift_unit_test_support.h"

namespace {

using namespace shift_test;

using AirLocal = Testable<CPntXrAirhanLocal>;
using AirProxy = Testable<CPntXrAirhanProxy>;
using AirRemote = Testable<CPntXrAirhanRemote>;

class AirhanRecordTest : public ShiftUnitTest {
protected:
    // A valid record with default values and an AirhanT section; each test changes only the fields
    // it is about.
    static UnitDef Def(const std::string& tag, int32_t id) {
        UnitDef def = BaseDef(tag, id);
        def.values = AirhanValuesDef{}.InOrder();
        def.table_name = "AirhanT";
        def.table = AirhanTableDef{}.InOrder();
        return def;
    }
};

TEST_F(AirhanRecordTest, EveryFormLoadsAndWritesItsRecordBack) {
    for (const std::string tag : {"XrAir", "XrAir-P", "XrAir-R"}) {
        SCOPED_TRACE(tag);
        // The remote form is loaded with zor_no 1, the local and proxy forms with 0.
        answers_.zor_no = tag == "XrAir-R" ? 1 : 0;
        UnitDef def = Def(tag, 40);
        // The remote record has no trend step, so its flag stays 0; the other two forms write and
        // read back a 1.
        def.pcom.trend = tag == "XrAir-R" ? 0 : 1;
        def.rep[0] = 3600;
        def.ins = kGivenOperation;
        def.index = 3;
        // The ones and zeros are mixed, and the mask is 3, so that values read in the wrong order
        // would show up in the getters or in the saved text.
        def.values = AirhanValuesDef{.rkk_mask = 3,
                                     .caps_option1 = 0,
                                     .sign_alarm = 1,
                                     .warning_pair = 1,
                                     .caps_option2 = 0}
                         .InOrder();
        def.table = AirhanTableDef{.value_enable = {1, 0, 1, 1, 0},
                                   .set_point_enable = 1,
                                   .mode_bits_enable = 1,
                                   .kept = {11, 71, 12}}  // kept as read
                        .InOrder();
        CPntXrAirhan* unit =
            FiledFormOf<CPntXrAirhan, AirLocal, AirProxy, AirRemote>(tag, def.Body(), 1);
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->GetType(), 9);
        EXPECT_EQ(unit->GetInnerType(), 1);
        EXPECT_EQ(unit->GetSignAlarm(), 1);
        EXPECT_EQ(unit->GetConfig().rkk_mask, 3);
        EXPECT_EQ(unit->GetConfig().warning_pair, 1);
        EXPECT_EQ(unit->GetAirhanTable().kept[1], 71);
        // No display kind for the air-handling unit.
        EXPECT_EQ(CPntGUILib::GetPntDispType(40), 0);
        // The saved text must equal the loaded body inside its frame, which also covers fields
        // without a getter check above.
        EXPECT_EQ(SavedRecord(*unit), Framed(tag, def.Body()));
        // Every pass files its unit under identifier 40, so the manager is emptied before the next
        // form is loaded.
        manager_->Clear();
    }
}

TEST_F(AirhanRecordTest, BadRecordsPrintTheirLines) {
    struct Case {
        std::string tag;
        // A plain function pointer is enough because the lambdas capture nothing; each one damages
        // a record that is otherwise valid.
        void (*spoil)(UnitDef&);
        std::string line;
    };
    const Case cases[] = {
        // A section reader that fails prints nothing of its own.
        {"XrAir", [](UnitDef& s) { s.table_name = "ChillerT"; }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag + " " + c.line);
        UnitDef def = Def(c.tag, 9);
        c.spoil(def);
        // The section is named ChillerT where the record steps expect AirhanT, so the load must
        // fail at that section.
        const auto loaded =
            LoadFormOf<CPntXrAirhan, AirLocal, AirProxy, AirRemote>(c.tag, def.Body(), 1);
        EXPECT_FALSE(loaded.ok);
        EXPECT_EQ(loaded.out, c.line);
        // A failed load must leave no point filed under its identifier.
        EXPECT_EQ(manager_->FindPointById(9), nullptr);
    }
}

TEST_F(AirhanRecordTest, RegistrationRefusalPrintsTheFormsLine) {
    // The local unit takes identifier 1 first and stays filed, so both later loads meet an
    // identifier already in use.
    ASSERT_NE(LoadForm<AirLocal>(Def("XrAir", 1)), nullptr);
    ExpectRefusedTwin<CPntXrAirhan, AirLocal, AirProxy, AirRemote>(
        "XrAir-P", Def("XrAir-P", 1).Body(),
        "Dup ID CPntManager::AddXrAirhan\nCould not Add to Manager XrAirhan-P\n");
    // The remote twin is refused with its own line alone, while the proxy's refusal also prints
    // the duplicate identifier line.
    answers_.zor_no = 1;
    ExpectRefusedTwin<CPntXrAirhan, AirLocal, AirProxy, AirRemote>(
        "XrAir-R", Def("XrAir-R", 1).Body(), "Could not Add to Manager XrAirhan-R\n");
}

TEST_F(AirhanRecordTest, AfterLoadRestoreAndRemoteStart) {
    struct Case {
        // The first two fields go into the record; the last three are what the restore must hold
        // after loading.
        int64_t mode;
        int64_t stored_given;
        int32_t request;
        uint8_t on_off_given;
        int32_t on_off;
    };
    // The stored on_off is 1 in every row. Mode 0 passes the stored given flag through, so -1
    // reads back as 255 in the byte and in the request. Mode 1 still makes a request but leaves
    // on_off not given. Mode 3 gives on_off as 0, a restore to off. Mode 7 makes no request.
    const Case cases[] = {
        {0, 1, 1, 1, 1}, {0, -1, 255, 255, 1}, {1, 1, 1, 0, 0},
        {2, 1, 1, 1, 1}, {3, 1, 1, 1, 0},      {7, 1, 0, 0, 0},
    };
    // Rows use identifiers 101 to 106, because earlier units stay filed during the loop; the
    // remote unit takes 200, clear of them.
    int32_t id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        UnitDef def = Def("XrAir", ++id);
        def.wat.restore_mode = c.mode;
        // The stored operation's RKK values {0, 1, 0} become the restore
        // operation's.
        def.ins = InSDef{.on_off = 1,
                         .mode = 4,
                         .set_point = 25.0,
                         .on_off_given = c.stored_given,
                         .mode_given = 1,
                         .set_point_given = 1,
                         .rkk_value = {0, 1, 0}};
        CPntXrAirhan* unit = LoadForm<AirLocal>(def);
        ASSERT_NE(unit, nullptr);
        const XrInnerOperation_t restore = unit->GetRestoreOperation();
        EXPECT_EQ(unit->GetRestoreRequest(), c.request);
        EXPECT_EQ(restore.on_off_given, c.on_off_given);
        EXPECT_EQ(restore.on_off, c.on_off);
        EXPECT_EQ(restore.rkk_value[0], 0);
        EXPECT_EQ(restore.rkk_value[2], 0);
    }
    // The remote form's after-load step is RegisterRemote instead of the restore registration, so
    // its starting RKK values and run state are checked, not a restore operation.
    answers_.zor_no = 1;
    CPntXrAirhan* remote = LoadForm<AirRemote>(Def("XrAir-R", 200));
    ASSERT_NE(remote, nullptr);
    uint8_t rkk[3];
    remote->GetRkk(rkk);
    EXPECT_EQ(rkk[0], 2);
    EXPECT_EQ(rkk[1], 1);
    EXPECT_EQ(rkk[2], 1);
    EXPECT_EQ(remote->GetRunState(), RunState::kRunning);
}

}  // namespace
