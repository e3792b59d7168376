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
    static UnitSpec Spec(const std::string& tag, int32_t id) {
        UnitSpec spec = BaseSpec(tag, id);
        // RKK mask, capability option 1, warning pair, option 2.
        spec.values = ChillerValuesSpec{}.InOrder();
        spec.table_name = "ChillerT";
        spec.table = ChillerTableSpec{}.InOrder();
        return spec;
    }
};

TEST_F(ChillerRecordTest, EveryFormLoadsAndWritesItsRecordBack) {
    for (const std::string tag : {"XrChil", "XrChil-P", "XrChil-R"}) {
        SCOPED_TRACE(tag);
        answers_.zor_no = tag == "XrChil-R" ? 1 : 0;
        UnitSpec spec = Spec(tag, 40);
        spec.pcom.trend = tag == "XrChil-R" ? 0 : 1;
        spec.rep[1] = 9;
        spec.ins = InSSpec{.on_off = 1,
                           .mode = 2,
                           .set_point = 7.5,
                           .on_off_given = 1,
                           .mode_given = 1,
                           .set_point_given = 1};
        spec.index = 1;
        spec.values =
            ChillerValuesSpec{
                .rkk_mask = 7, .caps_option1 = 0, .warning_pair = 1, .caps_option2 = 0}
                .InOrder();
        spec.table =
            ChillerTableSpec{
                .temp1_enable = 1, .temp2_enable = 1, .lock_enable = 1, .bit_enable = 0}
                .InOrder();
        CPntXrChiller* unit =
            FiledFormOf<CPntXrChiller, ChilLocal, ChilProxy, ChilRemote>(tag, spec.Body(), 1);
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->GetType(), 9);
        EXPECT_EQ(unit->GetInnerType(), 4);
        EXPECT_EQ(unit->GetConfig().rkk_mask, 7);
        EXPECT_EQ(unit->GetConfig().direction_cap, 0);
        EXPECT_EQ(unit->GetFanStepCap(), 0);
        EXPECT_EQ(unit->GetChillerTable().lock_enable, 1);
        EXPECT_EQ(CPntGUILib::GetPntDispType(40), 105);
        EXPECT_EQ(SavedRecord(*unit), Framed(tag, spec.Body()));
        CNcXmlBuf buffer;
        unit->WriteMgmtPointXml(&buffer);
        EXPECT_NE(std::string(buffer.GetData()).find("<mgmtpt-subtype>4</mgmtpt-subtype>"),
                  std::string::npos);
        manager_->Clear();
    }
}

TEST_F(ChillerRecordTest, BadRecordsPrintTheirLines) {
    struct Case {
        std::string tag;
        void (*spoil)(UnitSpec&);
        std::string line;
    };
    const Case cases[] = {
        // A section of another kind fails the load without a line.
        {"XrChil", [](UnitSpec& s) { s.table_name = "AirhanT"; }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag + " " + c.line);
        UnitSpec spec = Spec(c.tag, 9);
        c.spoil(spec);
        const auto loaded =
            LoadFormOf<CPntXrChiller, ChilLocal, ChilProxy, ChilRemote>(c.tag, spec.Body(), 1);
        EXPECT_FALSE(loaded.ok);
        EXPECT_EQ(loaded.out, c.line);
        EXPECT_EQ(manager_->FindPointById(9), nullptr);
    }
}

TEST_F(ChillerRecordTest, RegistrationRefusalPrintsTheFormsLine) {
    ASSERT_NE(LoadForm<ChilLocal>(Spec("XrChil", 1)), nullptr);
    ExpectRefusedTwin<CPntXrChiller, ChilLocal, ChilProxy, ChilRemote>(
        "XrChil", Spec("XrChil", 1).Body(),
        "Dup ID CPntManager::AddXrChiller\nCould not Add to Manager XrChiller-L\n");
    answers_.zor_no = 1;
    ExpectRefusedTwin<CPntXrChiller, ChilLocal, ChilProxy, ChilRemote>(
        "XrChil-R", Spec("XrChil-R", 1).Body(), "Could not Add to Manager XrChiller-R\n");
}

TEST_F(ChillerRecordTest, AfterLoadRestoreAndRemoteStart) {
    UnitSpec spec = Spec("XrChil-P", 5);
    spec.wat.restore_mode = 2;  // restore on
    CPntXrChiller* unit = LoadForm<ChilProxy>(spec);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->GetRestoreRequest(), 1);
    EXPECT_EQ(unit->GetRestoreOperation().on_off_given, 1);
    EXPECT_EQ(unit->GetRestoreOperation().on_off, 1);
    answers_.zor_no = 1;
    CPntXrChiller* remote = LoadForm<ChilRemote>(Spec("XrChil-R", 6));
    ASSERT_NE(remote, nullptr);
    EXPECT_EQ(remote->GetRunState(), RunState::kRunning);
}

}  // namespace
