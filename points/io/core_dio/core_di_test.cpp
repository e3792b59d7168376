// The controller digital input: its three forms loaded from records of the
// test writer, their registration and answers, the saver's round trip, the
// load failures with their lines, and the run-time rules of the contact
// level, the input use, the over-running watch and the proxy link.
#include "points/io/core_dio/core_di.h"

#include <functional>
#include <string>
#include <vector>

#include "points/io/core_dio/core_dio_test_records.h"

namespace {

using namespace io_test;

// Each test describes a record with Def, then loads it through LoadForm to look at a failure and
// its printed lines, or through FiledForm to get a point that the manager holds. The tag in the
// record picks which of the three classes is built.
class CoreDiTest : public IoPointTest {
protected:
    static DigitalDef Def(const std::string& tag, int32_t id) {
        DigitalDef def;
        def.tag = tag;
        def.pcom.id = id;
        def.pcom.port_type = 1;
        def.pcom.port_no = 3;
        // The identifier doubles as concent, so two records with different identifiers also differ
        // in their physical place and do not collide there. The port number is 3 for every record.
        def.pcom.concent = id;
        // The name's last letter follows the identifier: 41 % 26 is 15, which gives "Pump P".
        def.pcom.name = u"Pump " + std::u16string(1, char16_t(u'A' + id % 26));
        return def;
    }

    // The form of the tag loaded from the record.
    Loaded<CPntCoreDi> LoadForm(const DigitalDef& def, int32_t periodic = 1) {
        return LoadFormOf<CPntCoreDi, CPntCoreDiLocal, CPntCoreDiProxy, CPntCoreDiRemote>(
            def.tag, def.Body(), periodic);
    }
    CPntCoreDi* FiledForm(const DigitalDef& def) {
        return FiledFormOf<CPntCoreDi, CPntCoreDiLocal, CPntCoreDiProxy, CPntCoreDiRemote>(
            def.tag, def.Body(), 1);
    }

    // A Local input with normal communication, its contact reported off.
    CPntCoreDiLocal* RunningLocal(DigitalDef def) {
        // The cast fits only a record tagged "Di" that loads, because the point is used at once
        // without a null check.
        auto* point = static_cast<CPntCoreDiLocal*>(FiledForm(def));
        // Normal communication also feeds the contact level that reads as off: 0 with polarity 1,
        // or 1 with polarity 0. A passive input would lose its unknown value 2 here, so its test
        // does not use this helper.
        point->OnIoCommState(CommState::kNormal);
        return point;
    }
};

// The forms differ after loading because each has its own AfterLoad. Local sets the value to 0 and
// waits for its start, Proxy leaves the constructed state and the unknown value 2, and Remote sets
// normal communication and the value 0 itself.
TEST_F(CoreDiTest, FormsLoadRegisterAndAnswer) {
    struct Case {
        const char* tag;
        RunState run_state;
        int32_t comm_state;
        int32_t input_value;
    } cases[] = {{"Di", RunState::kDataBeforeStart, -1, 0},
                 {"Di-P", RunState::kConstructed, -1, 2},
                 {"Di-R", RunState::kRunning, 1, 0}};
    // The points stay filed through the loop, so each form needs its own identifier: 41, 42 and
    // 43.
    int32_t id = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        DigitalDef def = Def(c.tag, ++id);
        // Input use 2 is kept as read but acts as on/off, so the Local form still starts from
        // value 0.
        def.values = {1, 2};
        CPntCoreDi* point = FiledForm(def);
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->GetType(), 4);
        EXPECT_EQ(point->GetId(), id);
        PCom_t pcom;
        point->GetPCom(pcom);
        EXPECT_EQ(std::u16string(pcom.mgmtpt_name), def.pcom.name);
        EXPECT_EQ(point->GetInputUse(), 2);
        EXPECT_EQ(point->GetPolarity(), 1);
        EXPECT_EQ(FindCoreDiById(id), point);
        EXPECT_EQ(manager_->FindPointByPhysical(point->GetPhysicalInfo()), point);
        EXPECT_EQ(point->GetRunState(), c.run_state);
        EXPECT_EQ(CommStateNumber(point->GetCommState()), c.comm_state);
        EXPECT_EQ(point->GetInputValue(), c.input_value);
    }
}

TEST_F(CoreDiTest, SaverWritesTheRecordItRead) {
    for (const char* tag : {"Di", "Di-P", "Di-R"}) {
        SCOPED_TRACE(tag);
        DigitalDef def = Def(tag, 7);
        // With the trend flag at 1 the record of "Di" and "Di-P" includes the ring set below.
        // "Di-R" gets neither ring nor daily data, whatever is set here.
        def.pcom.trend = 1;
        def.pcom.emg_targets = 5;
        def.pcom.mira_no = 2;
        def.rep = RepSection(3600, 4, 17, 18);
        def.lim = LimSection(30, 2);
        def.values = {0, 3};
        def.index = 2;
        const int64_t day = 86400;
        // Loading a Local or Proxy form runs CheckDailyDataTime over these values. The saved text
        // must still equal the input, so data whose first time is three days old has to pass that
        // check unchanged.
        def.daily = {kNow - 3 * day, 5, 100, 50, 24, 1, 10, 5, 24, -1, -10, 0, 23, 0, 7, 0};
        def.ring = RingSection("TT", 5, kNow - 3000, 7);
        CPntCoreDi* point = FiledForm(def);
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(SavedRecord(*point), Framed(tag, def.Body()));
        // The next form reuses identifier 7, which the manager would refuse while this point is
        // still filed.
        manager_->Clear();
    }
}

TEST_F(CoreDiTest, BrokenSectionsFailTheLoadWithoutALine) {
    struct Case {
        const char* title;
        const char* tag;
        std::function<void(DigitalDef&)> change;
        std::string out;
    } cases[] = {
        // A section that fails its own checks fails the load without a line,
        // and so does a Remote form off its digital port.
        {"Rep version", "Di",
         [](DigitalDef& s) {
             s.rep = IntSection("Rep", {0, 0, 0, 0}, 1);
         },
         ""},
        {"TT version", "Di",
         [](DigitalDef& s) {
             // Without the trend flag the record leaves the ring out, and the broken section would
             // never be read.
             s.pcom.trend = 1;
             s.ring = IntSection("TT", {}, 1);
         },
         ""},
        {"TT position", "Di",
         [](DigitalDef& s) {
             s.pcom.trend = 1;
             // Position 192 is refused, while the saver's test loads a ring at position 5.
             s.ring = RingSection("TT", 192, 0, 0);
         },
         ""},
        {"Remote port-type", "Di-R", [](DigitalDef& s) { s.pcom.port_type = 2; }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " " + c.title);
        DigitalDef def = Def(c.tag, 9);
        c.change(def);
        Loaded<CPntCoreDi> loaded = LoadForm(def);
        EXPECT_FALSE(loaded.ok);
        EXPECT_EQ(loaded.out, c.out);
        // A record that does not load is an ordinary failure and must not reach the fatal handler.
        EXPECT_EQ(fatal_calls_, 0);
        manager_->Clear();
    }
}

TEST_F(CoreDiTest, RefusedRegistrationPrintsTheManagersLineThenTheKinds) {
    for (const char* tag : {"Di", "Di-P", "Di-R"}) {
        SCOPED_TRACE(tag);
        ASSERT_NE(FiledForm(Def("Di", 11)), nullptr);
        DigitalDef twin = Def(tag, 11);
        // A different concent leaves the identifier as the only clash, so the refusal can only be
        // the duplicate identifier's.
        twin.pcom.concent = 99;
        Loaded<CPntCoreDi> loaded = LoadForm(twin);
        EXPECT_FALSE(loaded.ok);
        // The first line comes from the manager's add rule and the second from the form's own
        // texts. Both name "Di" for all three forms, so the expected output does not depend on the
        // tag.
        EXPECT_EQ(loaded.out, "Dup ID CPntManager::AddCoreDi\nCould Not Add to Manager Di\n");
        EXPECT_FALSE(IsFiled(loaded.point));
        manager_->Clear();
    }
}

// The state is on when "level is 1" and "polarity is not 0" are both true or both false. Level 2
// with polarity 0 gives false and false, so on; level 1 with polarity 5 gives true and true, so on
// as well.
TEST_F(CoreDiTest, ContactLevelAndPolarityGiveTheOnOff) {
    struct Case {
        int64_t polarity;
        int32_t level;
        int32_t on_off;
    } cases[] = {{1, 1, 1}, {1, 0, 0}, {1, 2, 0}, {0, 0, 1}, {0, 1, 0}, {0, 2, 1}, {5, 1, 1}};
    int32_t id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "polarity " << c.polarity << " level " << c.level);
        DigitalDef def = Def("Di", ++id);
        def.values = {c.polarity, 0};
        CPntCoreDiLocal* point = RunningLocal(def);
        EXPECT_EQ(point->GetOnOff(), 0) << "the driver's communication reads off";
        point->SetInputValue(c.level);
        // A reported value of 2 means that nothing has been reported yet. It stays for the off
        // cases because SetInputValue returns early when the state is unchanged.
        EXPECT_EQ(point->GetOnOff(), c.on_off);
        // Only a change is reported; the input stood off since its load.
        EXPECT_EQ(point->GetReportedOnOff(), c.on_off == 1 ? 1 : 2);
    }
}

TEST_F(CoreDiTest, OnOffChangesCountRunsAndReportOnlyWithCommunication) {
    DigitalDef def = Def("Di", 12);
    // The run time starts at 500 and the run count at 6, so the counts below continue from stored
    // values.
    def.rep = RepSection(500, 6);
    auto* point = static_cast<CPntCoreDiLocal*>(FiledForm(def));
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetCountingOnState(), 0);

    // The start is counted at once, 6 to 7, but nothing is reported and GetOnOff answers 2 while
    // communication is not normal.
    point->SetInputValue(1);  // communication not yet normal
    EXPECT_EQ(point->GetRunCount(), 7);
    EXPECT_EQ(point->GetCountingOnState(), 1);
    EXPECT_EQ(point->GetReportedOnOff(), 2);
    EXPECT_EQ(point->GetOnOff(), 2);

    // Two cycles add 40 to the run time, 500 to 540, and the continuous run time reaches 40 from
    // 0.
    point->OnCycle(0);
    point->OnCycle(0);
    EXPECT_EQ(point->GetRunTime(), 540);
    EXPECT_EQ(point->GetContRunTime(), 40);
    EXPECT_EQ(point->GetMaxRunTime(), 40);
    EXPECT_EQ(point->GetMaxRunTimeStamp(), kNow);

    // OnIoCommState sets the communication state before it feeds the off level. In that order the
    // change from on to off is already reported, as 0, and it ends the continuous run.
    point->OnIoCommState(CommState::kNormal);  // the contact reads off until reported again
    EXPECT_EQ(point->GetInputValue(), 0);
    EXPECT_EQ(point->GetCountingOnState(), 0);
    EXPECT_EQ(point->GetContRunTime(), 0);
    EXPECT_EQ(point->GetReportedOnOff(), 0);
    point->SetInputValue(1);
    EXPECT_EQ(point->GetReportedOnOff(), 1);
    EXPECT_EQ(point->GetRunCount(), 8);
    point->SetInputValue(1);
    EXPECT_EQ(point->GetRunCount(), 8) << "no change, no start";

    // The first call fills the first two counters of Rep_t and the second call the last two.
    EXPECT_EQ(point->SetRunCounters(11, 12), 1);
    EXPECT_EQ(point->SetRunCounters2(13, 14), 1);
    EXPECT_TRUE(point->GetRep() == (Rep_t{11, 12, 13, 14}));
}

TEST_F(CoreDiTest, ErrorInputTurnsTheContactIntoTheErrorCode) {
    DigitalDef def = Def("Di", 13);
    def.values = {1, 3};
    CPntCoreDiLocal* point = RunningLocal(def);
    // For an error input the level goes through the polarity as usual, but the result becomes the
    // error code. SetInputValue then returns before the run counting, which is why the run count
    // stays 0 below.
    point->SetInputValue(1);
    EXPECT_EQ(point->GetErrorCode(), 1);
    EXPECT_EQ(point->GetOnOff(), 2);
    EXPECT_EQ(point->GetReportedState(), 1);
    point->SetInputValue(0);
    EXPECT_EQ(point->GetErrorCode(), 0);
    EXPECT_EQ(point->GetRunCount(), 0);
    EXPECT_EQ(point->GetReportedOnOff(), 2);
    // RefreshState leaves an error input alone, so the on/off stays unreported.
    point->RefreshState();
    EXPECT_EQ(point->GetReportedOnOff(), 2);
}

TEST_F(CoreDiTest, PassiveInputKeepsItsValueUnknown) {
    DigitalDef def = Def("Di", 14);
    def.values = {1, 1};
    auto* point = static_cast<CPntCoreDiLocal*>(FiledForm(def));
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetInputValue(), 2);
    point->PowerUp(0);
    EXPECT_EQ(point->GetReportedOnOff(), 2);
    // Setting the state directly avoids OnIoCommState, which would feed an off level and replace
    // the unknown value. GetOnOff then passes its communication and error checks and returns the
    // stored 2.
    point->SetCommState(CommState::kNormal);
    EXPECT_EQ(point->GetOnOff(), 2);
}

TEST_F(CoreDiTest, OverRunningWatchFollowsTheTimer) {
    DigitalDef def = Def("Di", 15);
    def.lim = LimSection(60, 5);
    CPntCoreDiLocal* point = RunningLocal(def);
    EXPECT_EQ(point->GetAlarmSetting(64), 5);
    EXPECT_EQ(point->GetAlarmSetting(16), 0);
    // The identifier -1 means that no timer is armed; switching on arms one.
    EXPECT_EQ(point->GetOverRunTimerId(), -1);

    point->SetInputValue(1);
    const int32_t timer = point->GetOverRunTimerId();
    EXPECT_GT(timer, 0);
    // A timer with another identifier is ignored, so a late call for an earlier arming cannot
    // raise the alarm.
    point->OnTimer(timer + 1);
    EXPECT_EQ(point->GetStatusBits(), 0);
    // The matching timer sets status bit 64 and disarms itself. Switching off clears the bit
    // again.
    point->OnTimer(timer);
    EXPECT_EQ(point->GetStatusBits(), 64);
    EXPECT_EQ(point->GetOverRunTimerId(), -1);

    point->SetInputValue(0);
    EXPECT_EQ(point->GetStatusBits(), 0);
    point->SetInputValue(1);
    EXPECT_GT(point->GetOverRunTimerId(), timer) << "each arming takes a new id";
}

TEST_F(CoreDiTest, RemoteInputRegistersItsContactWithTheDriver) {
    DigitalDef def = Def("Di-R", 16);
    // The message carries only the low 16 bits of the port number: 0x12345 & 0xFFFF is 0x2345.
    def.pcom.port_no = 0x12345;
    def.values = {0, 0};
    auto* point = static_cast<CPntCoreDiRemote*>(FiledForm(def));
    ASSERT_NE(point, nullptr);
    const std::vector<PostedMessage> posted = Posted(TaskChannel::kDigitalInput);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].Size(), 12);
    EXPECT_EQ(posted[0].Int(0), 1);
    EXPECT_EQ(posted[0].Int(4), 0x2345);
    EXPECT_EQ(point->GetReportedOnOff(), 0);

    // Polarity 0: level 0 reads on.
    EXPECT_EQ(point->GetOnOff(), 1);
    point->SetInputValue(1);
    EXPECT_EQ(point->GetInputValue(), 1);
    // The Remote form reports the contact level itself, while GetOnOff applies the polarity. Level
    // 1 with polarity 0 is therefore reported as 1 but reads off.
    EXPECT_EQ(point->GetReportedOnOff(), 1);
    EXPECT_EQ(point->GetOnOff(), 0);
    // An odd level is stored unchanged, yet it is reported as 0.
    point->SetInputValue(7);
    EXPECT_EQ(point->GetInputValue(), 7);
    EXPECT_EQ(point->GetReportedOnOff(), 0);
    point->AddRunTime(20);
    EXPECT_EQ(point->GetRunTime(), 0);
}

TEST_F(CoreDiTest, RemoteInputLoadsWithoutADriverTask) {
    // With no channel for the driver the registration message is skipped, and the load must
    // succeed all the same.
    channels_.Remove(TaskChannel::kDigitalInput);
    ASSERT_NE(FiledForm(Def("Di-R", 17)), nullptr);
    EXPECT_TRUE(channels_.messages.empty());
}

TEST_F(CoreDiTest, ProxyFollowsTheLinkToItsSubUnit) {
    DigitalDef def = Def("Di-P", 18);
    def.pcom.mira_no = 2;
    auto* point = static_cast<CPntCoreDiProxy*>(FiledForm(def));
    ASSERT_NE(point, nullptr);
    point->OnIoCommState(CommState::kNormal);
    // The sub unit's value passes through SetInputValue, so the polarity is applied on this side.
    point->OnRemoteOnOff(1);
    EXPECT_EQ(point->GetOnOff(), 1);

    // Only a loss for the point's own unit, 2, with second argument 0 counts. The first call names
    // another unit and the second passes 1, so both leave communication normal.
    point->OnUnitLinkLost(3, 0);
    point->OnUnitLinkLost(2, 1);
    EXPECT_EQ(point->GetCommState(), CommState::kNormal);
    point->OnUnitLinkLost(2, 0);
    EXPECT_EQ(point->GetCommState(), CommState::kLost);
    EXPECT_EQ(point->GetLinkFlag(), 0);
    // The stored value is still 1; the lost communication hides it behind 2 until the link
    // returns.
    EXPECT_EQ(point->GetOnOff(), 2);

    point->OnUnitLinkRestored();
    EXPECT_EQ(point->GetCommState(), CommState::kNormal);
    EXPECT_EQ(point->GetLinkFlag(), 1);
    // The restored link leaves the point waiting for StartRun, not running.
    EXPECT_EQ(point->GetRunState(), RunState::kDataBeforeStart);
    EXPECT_EQ(point->GetReportedOnOff(), 1);

    point->StartRun();
    EXPECT_EQ(point->GetRunState(), RunState::kRunning);
}

TEST_F(CoreDiTest, ProxyErrorInputReportsItsErrorCodeWhenTheLinkReturns) {
    DigitalDef def = Def("Di-P", 19);
    def.values = {1, 3};
    auto* point = static_cast<CPntCoreDiProxy*>(FiledForm(def));
    ASSERT_NE(point, nullptr);
    point->OnIoCommState(CommState::kNormal);
    point->OnUnitLinkLost(0, 0);
    // The error code follows the contact even while the link is lost, but its report is held back.
    // OnUnitLinkRestored makes up for it by comparing the code with the saved one.
    point->OnRemoteOnOff(1);
    EXPECT_EQ(point->GetErrorCode(), 1);
    EXPECT_EQ(point->GetReportedState(), 0) << "not reported without communication";
    point->OnUnitLinkRestored();
    EXPECT_EQ(point->GetReportedState(), 1);
    EXPECT_EQ(point->GetRunState(), RunState::kDataBeforeStart);
}

TEST_F(CoreDiTest, ExportFindsInputsByIdentifierWithTheirInputUse) {
    DigitalDef passive = Def("Di", 20);
    passive.values = {1, 1};
    ASSERT_NE(FiledForm(passive), nullptr);
    ASSERT_NE(FiledForm(Def("Di-P", 21)), nullptr);
    EXPECT_EQ(FindCoreDiById(20)->GetInputUse(), 1);
    // A record without values of its own gets polarity 1 and input use 0.
    EXPECT_EQ(FindCoreDiById(21)->GetInputUse(), 0);
    EXPECT_EQ(FindCoreDiById(22), nullptr);
    EXPECT_EQ(FindCoreDiById(-1), nullptr);
}

TEST_F(CoreDiTest, StartCountStaysWithin32Bits) {
    DigitalDef def = Def("Di", 23);
    // The stored count is already the largest 32-bit value, so one more start must leave it there
    // and not wrap to a negative number.
    def.rep = RepSection(0, 2147483647);
    auto* point = static_cast<CPntCoreDiLocal*>(FiledForm(def));
    ASSERT_NE(point, nullptr);
    point->SetInputValue(1);
    EXPECT_EQ(point->GetRunCount(), 2147483647);
}

TEST_F(CoreDiTest, SaverStopsAtTheFirstLineThatCannotBeWritten) {
    CPntCoreDi* point = FiledForm(Def("Di", 24));
    ASSERT_NE(point, nullptr);
    // The start value -1 is neither outcome checked here, so the 0 below must come from SaveData.
    int32_t result = -1;
    // A format buffer that holds no 32-unit name line.
    const std::string text =
        Saved([&](CUtlFFSStream& s) { return point->SaveData(s); }, &result, 100);
    EXPECT_EQ(result, 0);
    // The name line stands in the section before "Rep", so a saver that stops there never writes
    // "Rep".
    EXPECT_EQ(text.find("Rep"), std::string::npos);
}

}  // namespace
