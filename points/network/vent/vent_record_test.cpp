// The ventilator's record: the three forms load from records of the test
// writer and write them back, the version rules of each form, the trend a
// record must hold, the identifier filed by another form, the inner type by the variant flag with
// its display kind, and the after-load restore with the restore setting.
#include <string>

#include "points/core/gui_lib/pnt_gui_lib.h"
#include "points/network/vent/vent_makers.h"
#include "points/network/vent/vent_test_support.h"

namespace {

using namespace vent_test;

class VentRecordTest : public VentTest {
protected:
    Loaded<CPntXrVent> LoadVent(const VentDef& def) {
        // The answers must suit the form before the load starts: zor_no is 1 for the remote form
        // and 0 for the others. Only the address of answers_ is passed on, so the fixture keeps
        // the object.
        answers_.zor_no = def.IsRemote() ? 1 : 0;
        SetPointConfigAnswers(&answers_);
        return LoadFormOf<CPntXrVent, CPntXrVentLocal, CPntXrVentProxy, CPntXrVentRemote>(
            def.tag, def.Body(), 1);
    }
};

TEST_F(VentRecordTest, EveryFormLoadsAndWritesItsRecordBack) {
    for (const std::string tag : {"XrVent", "XrVent-P", "XrVent-R"}) {
        SCOPED_TRACE(tag);
        VentDef def = Def(tag, 40);
        // The remote record has no trend section, so its flag has to be 0 for the text to match.
        def.pcom.trend = def.IsRemote() ? 0 : 1;
        def.rep[0] = 3600;
        def.rep[1] = 7;
        def.ins = InSDef{.on_off = 1,
                         .mode = 4,
                         .set_point = 25.5,
                         .on_off_given = 1,
                         .mode_given = 1,
                         .set_point_given = 1,
                         .fan_step_given = 1,
                         .fan_step = 2};
        def.vent_s[0] = 1;
        def.vent_s[1] = 2;
        def.vent_s[2] = 1;
        def.vent_s[3] = 16;
        def.index = 3;
        def.values.rkk_mask = 1;
        // 102 fits in the low byte that loading and saving keep, so it comes back unchanged; a
        // larger number could break the round trip.
        def.values.fan_step_cap = 102;
        def.values.warning_pair = 1;
        def.values.mode_caps = 3;
        def.values.amount_caps = 0x13;
        def.record_flag = 1;
        const Loaded<CPntXrVent> loaded = LoadVent(def);
        ASSERT_TRUE(loaded.ok) << loaded.out;
        EXPECT_EQ(loaded.out, "");
        CPntXrVent* unit = loaded.point;
        EXPECT_EQ(unit->GetType(), 9);
        EXPECT_EQ(unit->GetInnerType(), 3);
        EXPECT_EQ(CPntGUILib::GetPntDispType(40), 104);
        const XrVentValues_t values = unit->GetVentValues();
        EXPECT_EQ(values.rkk_mask, 1);
        EXPECT_EQ(values.fan_cap, 102);
        EXPECT_EQ(values.amount_caps, 0x13);
        EXPECT_EQ(unit->GetFanStepCap(), 102);
        // Compares the whole text, so a field lost, reordered or reformatted in any section fails
        // here.
        EXPECT_EQ(SavedRecord(*unit), Framed(tag, def.Body()));
        // The next form is loaded under the same ID 40, which the manager would refuse as a
        // duplicate.
        manager_->Clear();
    }
}

TEST_F(VentRecordTest, VersionRulesOfEachForm) {
    struct Case {
        std::string tag;
        int64_t version;
        bool loads;
    };
    // The local form reads versions 1 and 2, the other two only version 1. Each form is tried just
    // below and just above its range.
    const Case cases[] = {
        {"XrVent", 0, false},   {"XrVent", 1, true},    {"XrVent", 2, true},
        {"XrVent", 3, false},   {"XrVent-P", 0, false}, {"XrVent-P", 1, true},
        {"XrVent-P", 2, false}, {"XrVent-R", 0, false}, {"XrVent-R", 1, true},
        {"XrVent-R", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag + " version " + std::to_string(c.version));
        VentDef def = Def(c.tag, 7);
        def.version = c.version;
        const Loaded<CPntXrVent> loaded = LoadVent(def);
        EXPECT_EQ(loaded.ok, c.loads);
        // A refused version prints exactly one line, which names the form; an accepted one prints
        // nothing.
        EXPECT_EQ(loaded.out, c.loads ? "" : "Illegal Data Version of " + c.tag + "\n");
        manager_->Clear();
    }
}

TEST_F(VentRecordTest, AVersionOneLocalRecordIsWrittenAsVersionTwo) {
    VentDef def = Def("XrVent", 5);
    def.version = 1;
    const Loaded<CPntXrVent> loaded = LoadVent(def);
    ASSERT_TRUE(loaded.ok) << loaded.out;
    // Saving uses the newest version of the local form. Version 1 has no record flag, so the
    // written record must gain one with the value 0.
    def.version = 2;
    def.record_flag = 0;
    EXPECT_EQ(SavedRecord(*loaded.point), Framed("XrVent", def.Body()));
}

TEST_F(VentRecordTest, ARecordWithTheTrendFlagNeedsItsTrend) {
    struct Case {
        std::string tag;
        // Changes the definition before its text is built, so each case states only how it differs
        // from a good record.
        void (*spoil)(VentDef&);
        std::string line;
    };
    const Case cases[] = {
        // With the trend flag the record must hold its "TT".
        {"XrVent",
         [](VentDef& s) {
             s.pcom.trend = 1;
             s.end = "";
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag + " " + c.line);
        VentDef def = Def(c.tag, 9);
        c.spoil(def);
        std::string body = def.Body();
        if (def.pcom.trend == 1) {
            // The same record without its trend section.
            const size_t tt = body.find(":S\nTT\n");
            const size_t tt_end = body.find(":TT\n", tt);
            ASSERT_NE(tt_end, std::string::npos);
            body.erase(tt, tt_end + 4 - tt);
        }
        // Repeats the preparation of LoadVent, which cannot be used here because it builds the
        // text from the definition and would put the trend back.
        answers_.zor_no = def.IsRemote() ? 1 : 0;
        SetPointConfigAnswers(&answers_);
        const auto loaded =
            LoadFormOf<CPntXrVent, CPntXrVentLocal, CPntXrVentProxy, CPntXrVentRemote>(c.tag, body,
                                                                                       1);
        EXPECT_FALSE(loaded.ok);
        EXPECT_EQ(loaded.out, c.line);
        // A record that fails to load must not leave a half-read point registered.
        EXPECT_EQ(manager_->FindPointById(9), nullptr);
    }
}

TEST_F(VentRecordTest, RegistrationRefusalPrintsTheFormsLine) {
    // This unit stays registered and holds ID 1. The refused twins are never added, so each form
    // in the loop clashes with this same unit.
    ASSERT_TRUE(LoadVent(Def("XrVent", 1)).ok);
    for (const std::string tag : {"XrVent", "XrVent-P", "XrVent-R"}) {
        VentDef twin = Def(tag, 1);
        // The twin gets its own concent value, leaving the ID as the clash that the output
        // reports.
        twin.pcom.concent = 90;
        const Loaded<CPntXrVent> loaded = LoadVent(twin);
        EXPECT_FALSE(loaded.ok);
        // The manager's line comes first and names AddXrVent for all three forms; the second line
        // names the form itself.
        EXPECT_EQ(loaded.out,
                  "Dup ID CPntManager::AddXrVent\nCould not Add to Manager " + tag + "\n");
    }
}

TEST_F(VentRecordTest, InnerTypeByTheVariantFlag) {
    struct Case {
        int64_t variant;
        int32_t inner;
        int32_t display;
    };
    // Variant 1 alone gives inner type 2 with display kind 0. The values 0, 2 and -1 all give 3
    // with 104, so the flag is compared with 1 and not merely tested for nonzero.
    const Case cases[] = {{1, 2, 0}, {0, 3, 104}, {2, 3, 104}, {-1, 3, 104}};
    int32_t id = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        VentDef def = Def("XrVent", ++id);
        def.values.variant = c.variant;
        const Loaded<CPntXrVent> loaded = LoadVent(def);
        ASSERT_TRUE(loaded.ok) << loaded.out;
        EXPECT_EQ(loaded.point->GetInnerType(), c.inner);
        EXPECT_EQ(CPntGUILib::GetPntDispType(id), c.display);
    }
}

TEST_F(VentRecordTest, AfterLoadRestoreByWatRestoreMode) {
    struct Case {
        int64_t mode;
        int64_t on_off_given;
        int32_t request;
        bool copies;  // the stored operation and the restore setting are pending
    };
    // In mode 0 the request repeats the saved on_off_given, 1 or 255. Modes 1 to 4 request 1, and
    // mode 5 requests nothing, so the value stays 0.
    const Case cases[] = {
        {0, 1, 1, true},  {0, 255, 255, true}, {1, 1, 1, false}, {2, 1, 1, false},
        {3, 1, 1, false}, {4, 1, 1, false},    {5, 1, 0, false},
    };
    int32_t id = 50;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        VentDef def = Def("XrVent-P", ++id);
        def.wat.restore_mode = c.mode;
        def.ins = InSDef{.on_off = 1,
                         .mode = 4,
                         .set_point = 22.0,
                         .on_off_given = c.on_off_given,
                         .mode_given = 1,
                         .set_point_given = 1,
                         .rkk_value = {0, 1, 0}};
        // A saved mode of 4096 reads back as 0.
        def.vent_s[0] = 0;
        def.vent_s[1] = 4096;
        def.vent_s[2] = 1;
        def.vent_s[3] = 4;
        const Loaded<CPntXrVent> loaded = LoadVent(def);
        ASSERT_TRUE(loaded.ok) << loaded.out;
        CPntXrVent* unit = loaded.point;
        EXPECT_EQ(unit->GetRestoreRequest(), c.request);
        // The saved setting is read in every mode, even where it does not become the pending one.
        EXPECT_TRUE(unit->GetRestoreSetting() == (XrVentSetting_t{0, 0, 1, 4}));
        const XrInnerOperation_t restore = unit->GetRestoreOperation();
        // The restore operation's RKK items come from the saved operation.
        EXPECT_EQ(restore.rkk_given[0], 1);
        EXPECT_EQ(restore.rkk_value[0], 0);
        EXPECT_EQ(restore.rkk_value[2], 0);
        // Equality is expected for mode 0 only. In the other modes the pending setting must differ
        // from {0, 0, 1, 4}, which proves that nothing was copied.
        EXPECT_EQ(unit->GetPendingSetting() == unit->GetRestoreSetting(), c.copies);
        // Modes 2 and 3 fix the on/off themselves: 2 gives on and 3 gives off, although the saved
        // operation was on in both cases.
        if (c.mode == 2 || c.mode == 3) {
            EXPECT_EQ(restore.on_off_given, 1);
            EXPECT_EQ(restore.on_off, c.mode == 2 ? 1 : 0);
        }
    }
}

TEST_F(VentRecordTest, RemoteFormRunsInStateThreeWithTheDefaultRkk) {
    VentDef def = Def("XrVent-R", 3);
    const Loaded<CPntXrVent> loaded = LoadVent(def);
    ASSERT_TRUE(loaded.ok) << loaded.out;
    // The remote form is running straight after the load; the test makes no StartRun call.
    EXPECT_EQ(loaded.point->GetRunState(), RunState::kRunning);
    uint8_t rkk[3];
    loaded.point->GetRkk(rkk);
    // 2, 1, 1 is the default that the remote form's after-load step sets, not something read from
    // its record.
    EXPECT_EQ(rkk[0], 2);
    EXPECT_EQ(rkk[1], 1);
    EXPECT_EQ(rkk[2], 1);
}

}  // namespace
