// The chiller's record: every form loads and writes it back line for line,
// a section of another kind fails the load, an identifier filed by another
// form is refused with the line by which the kind names itself
// ("XrChiller-L", "-R"), and the after-load step takes the restore by the
// Wat restore mode.
#include <string>

#include "foundation/xml/nc_xml_buf.h"
#include "points/core/gui_lib/pnt_gui_lib.h"
#include "points/network/chiller/pnt_xr_chiller.h"
#include "points/network/unit_shift/shift_unit_test_support.h"

namespace {

using namespace shift_test;

using ChilLocal = Testable<CPntXrChillerLocal>;
using ChilProxy = Testable<CPntXrChillerProxy>;
using ChilRemote = Testable<CPntXrChillerRemote>;

class ChillerRecordTest : public ShiftUnitTest {
protected:
    // Gives a complete, loadable chiller record for any of the three tags; each test then changes
    // only the fields it is about.
    static UnitDef Def(const std::string& tag, int32_t id) {
        UnitDef def = BaseDef(tag, id);
        // RKK mask, capability option 1, warning pair, option 2.
        def.values = ChillerValuesDef{}.InOrder();
        // The section name has to match the layout the record steps expect; the bad-record test
        // below changes just this name to make the load fail.
        def.table_name = "ChillerT";
        def.table = ChillerTableDef{}.InOrder();
        return def;
    }
};

// One record body is taken through load, getters, save and XML output for each form. The getters
// prove that the lines landed in the right fields, which a comparison of the saved text alone
// could miss if two fields were swapped both ways.
TEST_F(ChillerRecordTest, EveryFormLoadsAndWritesItsRecordBack) {
    for (const std::string tag : {"XrChil", "XrChil-P", "XrChil-R"}) {
        SCOPED_TRACE(tag);
        // The remote form is loaded under zone number 1 and the other two under 0.
        answers_.zor_no = tag == "XrChil-R" ? 1 : 0;
        UnitDef def = Def(tag, 40);
        // The remote record has no trend part, so its flag is 0, while the local and proxy records
        // carry it.
        def.pcom.trend = tag == "XrChil-R" ? 0 : 1;
        def.rep[1] = 9;
        def.ins = InSDef{.on_off = 1,
                         .mode = 2,
                         .set_point = 7.5,
                         .on_off_given = 1,
                         .mode_given = 1,
                         .set_point_given = 1};
        def.index = 1;
        // In line order these are 7, 0, 1, 0. Both capability options are 0, and the direction and
        // fan-step capabilities read below must then be 0.
        def.values =
            ChillerValuesDef{.rkk_mask = 7, .caps_option1 = 0, .warning_pair = 1, .caps_option2 = 0}
                .InOrder();
        def.table =
            ChillerTableDef{.temp1_enable = 1, .temp2_enable = 1, .lock_enable = 1, .bit_enable = 0}
                .InOrder();
        CPntXrChiller* unit =
            FiledFormOf<CPntXrChiller, ChilLocal, ChilProxy, ChilRemote>(tag, def.Body(), 1);
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->GetType(), 9);
        EXPECT_EQ(unit->GetInnerType(), 4);
        EXPECT_EQ(unit->GetConfig().rkk_mask, 7);
        EXPECT_EQ(unit->GetConfig().direction_cap, 0);
        EXPECT_EQ(unit->GetFanStepCap(), 0);
        EXPECT_EQ(unit->GetChillerTable().lock_enable, 1);
        // This lookup takes the identifier and not the pointer, so it also depends on the point
        // being filed with the manager.
        EXPECT_EQ(CPntGUILib::GetPntDispType(40), 105);
        // The saved text must equal the text that was loaded, so a line dropped, added or moved by
        // either direction fails here.
        EXPECT_EQ(SavedRecord(*unit), Framed(tag, def.Body()));
        CNcXmlBuf buffer;
        unit->WriteMgmtPointXml(&buffer);
        EXPECT_NE(std::string(buffer.GetData()).find("<mgmtpt-subtype>4</mgmtpt-subtype>"),
                  std::string::npos);
        // All three forms use identifier 40, and the next one would be refused as a duplicate if
        // this point stayed registered.
        manager_->Clear();
    }
}

TEST_F(ChillerRecordTest, BadRecordsPrintTheirLines) {
    struct Case {
        std::string tag;
        void (*spoil)(UnitDef&);
        std::string line;
    };
    const Case cases[] = {
        // A section of another kind fails the load without a line.
        {"XrChil", [](UnitDef& s) { s.table_name = "AirhanT"; }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag + " " + c.line);
        UnitDef def = Def(c.tag, 9);
        // The record is valid until this call, so the failure can come only from the one spoiled
        // field.
        c.spoil(def);
        const auto loaded =
            LoadFormOf<CPntXrChiller, ChilLocal, ChilProxy, ChilRemote>(c.tag, def.Body(), 1);
        EXPECT_FALSE(loaded.ok);
        EXPECT_EQ(loaded.out, c.line);
        // A failed load must leave nothing registered under its identifier.
        EXPECT_EQ(manager_->FindPointById(9), nullptr);
    }
}

TEST_F(ChillerRecordTest, RegistrationRefusalPrintsTheFormsLine) {
    // This point takes identifier 1 and stays registered, so that both later loads with the same
    // identifier collide with it.
    ASSERT_NE(LoadForm<ChilLocal>(Def("XrChil", 1)), nullptr);
    ExpectRefusedTwin<CPntXrChiller, ChilLocal, ChilProxy, ChilRemote>(
        "XrChil", Def("XrChil", 1).Body(),
        "Dup ID CPntManager::AddXrChiller\nCould not Add to Manager XrChiller-L\n");
    answers_.zor_no = 1;
    // The remote form is expected to print its own line only, without the manager's duplicate line
    // that precedes it for the local form.
    ExpectRefusedTwin<CPntXrChiller, ChilLocal, ChilProxy, ChilRemote>(
        "XrChil-R", Def("XrChil-R", 1).Body(), "Could not Add to Manager XrChiller-R\n");
}

TEST_F(ChillerRecordTest, AfterLoadRestoreAndRemoteStart) {
    UnitDef def = Def("XrChil-P", 5);
    // Mode 2 must produce a restore request whose operation has on/off both given and set to 1.
    def.wat.restore_mode = 2;  // restore on
    CPntXrChiller* unit = LoadForm<ChilProxy>(def);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->GetRestoreRequest(), 1);
    EXPECT_EQ(unit->GetRestoreOperation().on_off_given, 1);
    EXPECT_EQ(unit->GetRestoreOperation().on_off, 1);
    // The zone number changes between the two loads because the remote form needs 1. The proxy
    // stays registered under 5, so the remote takes 6.
    answers_.zor_no = 1;
    CPntXrChiller* remote = LoadForm<ChilRemote>(Def("XrChil-R", 6));
    ASSERT_NE(remote, nullptr);
    // The remote form counts as running straight after its load, with no power-up call in between.
    EXPECT_EQ(remote->GetRunState(), RunState::kRunning);
}

}  // namespace
