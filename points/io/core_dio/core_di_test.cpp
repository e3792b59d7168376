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

class CoreDiTest : public IoPointTest {
protected:
    static DigitalSpec Spec(const std::string& tag, int32_t id) {
        DigitalSpec spec;
        spec.tag = tag;
        spec.pcom.id = id;
        spec.pcom.port_type = 1;
        spec.pcom.port_no = 3;
        spec.pcom.concent = id;
        spec.pcom.name = u"Pump " + std::u16string(1, char16_t(u'A' + id % 26));
        return spec;
    }

    // The form of the tag loaded from the record.
    Loaded<CPntCoreDi> LoadForm(const DigitalSpec& spec, int32_t periodic = 1) {
        return LoadFormOf<CPntCoreDi, CPntCoreDiLocal, CPntCoreDiProxy, CPntCoreDiRemote>(
            spec.tag, spec.Body(), periodic);
    }
    CPntCoreDi* FiledForm(const DigitalSpec& spec) {
        return FiledFormOf<CPntCoreDi, CPntCoreDiLocal, CPntCoreDiProxy, CPntCoreDiRemote>(
            spec.tag, spec.Body(), 1);
    }

    // A Local input with normal communication, its contact reported off.
    CPntCoreDiLocal* RunningLocal(DigitalSpec spec) {
        auto* point = static_cast<CPntCoreDiLocal*>(FiledForm(spec));
        point->OnIoCommState(CommState::kNormal);
        return point;
    }
};

TEST_F(CoreDiTest, FormsLoadRegisterAndAnswer) {
    struct Case {
        const char* tag;
        RunState run_state;
        int32_t comm_state;
        int32_t input_value;
    } cases[] = {{"Di", RunState::kDataBeforeStart, -1, 0},
                 {"Di-P", RunState::kConstructed, -1, 2},
                 {"Di-R", RunState::kRunning, 1, 0}};
    int32_t id = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        DigitalSpec spec = Spec(c.tag, ++id);
        spec.values = {1, 2};
        CPntCoreDi* point = FiledForm(spec);
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->GetType(), 4);
        EXPECT_EQ(point->GetId(), id);
        PCom_t pcom;
        point->GetPCom(pcom);
        EXPECT_EQ(std::u16string(pcom.mgmtpt_name), spec.pcom.name);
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
        DigitalSpec spec = Spec(tag, 7);
        spec.pcom.trend = 1;
        spec.pcom.emg_targets = 5;
        spec.pcom.mira_no = 2;
        spec.rep = RepSection(3600, 4, 17, 18);
        spec.lim = LimSection(30, 2);
        spec.values = {0, 3};
        spec.index = 2;
        const int64_t day = 86400;
        spec.daily = {kNow - 3 * day, 5, 100, 50, 24, 1, 10, 5, 24, -1, -10, 0, 23, 0, 7, 0};
        spec.ring = RingSection("TT", 5, kNow - 3000, 7);
        CPntCoreDi* point = FiledForm(spec);
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(SavedRecord(*point), Framed(tag, spec.Body()));
        manager_->Clear();
    }
}

TEST_F(CoreDiTest, BrokenSectionsFailTheLoadWithoutALine) {
    struct Case {
        const char* title;
        const char* tag;
        std::function<void(DigitalSpec&)> change;
        std::string out;
    } cases[] = {
        // A section that fails its own checks fails the load without a line,
        // and so does a Remote form off its digital port.
        {"Rep version", "Di",
         [](DigitalSpec& s) {
             s.rep = IntSection("Rep", {0, 0, 0, 0}, 1);
         },
         ""},
        {"TT version", "Di",
         [](DigitalSpec& s) {
             s.pcom.trend = 1;
             s.ring = IntSection("TT", {}, 1);
         },
         ""},
        {"TT position", "Di",
         [](DigitalSpec& s) {
             s.pcom.trend = 1;
             s.ring = RingSection("TT", 192, 0, 0);
         },
         ""},
        {"Remote port-type", "Di-R", [](DigitalSpec& s) { s.pcom.port_type = 2; }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " " + c.title);
        DigitalSpec spec = Spec(c.tag, 9);
        c.change(spec);
        Loaded<CPntCoreDi> loaded = LoadForm(spec);
        EXPECT_FALSE(loaded.ok);
        EXPECT_EQ(loaded.out, c.out);
        EXPECT_EQ(fatal_calls_, 0);
        manager_->Clear();
    }
}

TEST_F(CoreDiTest, RefusedRegistrationPrintsTheManagersLineThenTheKinds) {
    for (const char* tag : {"Di", "Di-P", "Di-R"}) {
        SCOPED_TRACE(tag);
        ASSERT_NE(FiledForm(Spec("Di", 11)), nullptr);
        DigitalSpec twin = Spec(tag, 11);
        twin.pcom.concent = 99;
        Loaded<CPntCoreDi> loaded = LoadForm(twin);
        EXPECT_FALSE(loaded.ok);
        EXPECT_EQ(loaded.out, "Dup ID CPntManager::AddCoreDi\nCould Not Add to Manager Di\n");
        EXPECT_FALSE(IsFiled(loaded.point));
        manager_->Clear();
    }
}

TEST_F(CoreDiTest, ContactLevelAndPolarityGiveTheOnOff) {
    struct Case {
        int64_t polarity;
        int32_t level;
        int32_t on_off;
    } cases[] = {{1, 1, 1}, {1, 0, 0}, {1, 2, 0}, {0, 0, 1}, {0, 1, 0}, {0, 2, 1}, {5, 1, 1}};
    int32_t id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "polarity " << c.polarity << " level " << c.level);
        DigitalSpec spec = Spec("Di", ++id);
        spec.values = {c.polarity, 0};
        CPntCoreDiLocal* point = RunningLocal(spec);
        EXPECT_EQ(point->GetOnOff(), 0) << "the driver's communication reads off";
        point->SetInputValue(c.level);
        EXPECT_EQ(point->GetOnOff(), c.on_off);
        // Only a change is reported; the input stood off since its load.
        EXPECT_EQ(point->GetReportedOnOff(), c.on_off == 1 ? 1 : 2);
    }
}

TEST_F(CoreDiTest, OnOffChangesCountRunsAndReportOnlyWithCommunication) {
    DigitalSpec spec = Spec("Di", 12);
    spec.rep = RepSection(500, 6);
    auto* point = static_cast<CPntCoreDiLocal*>(FiledForm(spec));
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetCountingOnState(), 0);

    point->SetInputValue(1);  // communication not yet normal
    EXPECT_EQ(point->GetRunCount(), 7);
    EXPECT_EQ(point->GetCountingOnState(), 1);
    EXPECT_EQ(point->GetReportedOnOff(), 2);
    EXPECT_EQ(point->GetOnOff(), 2);

    point->OnCycle(0);
    point->OnCycle(0);
    EXPECT_EQ(point->GetRunTime(), 540);
    EXPECT_EQ(point->GetContRunTime(), 40);
    EXPECT_EQ(point->GetMaxRunTime(), 40);
    EXPECT_EQ(point->GetMaxRunTimeStamp(), kNow);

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

    EXPECT_EQ(point->SetRunCounters(11, 12), 1);
    EXPECT_EQ(point->SetRunCounters2(13, 14), 1);
    EXPECT_TRUE(point->GetRep() == (Rep_t{11, 12, 13, 14}));
}

TEST_F(CoreDiTest, ErrorInputTurnsTheContactIntoTheErrorCode) {
    DigitalSpec spec = Spec("Di", 13);
    spec.values = {1, 3};
    CPntCoreDiLocal* point = RunningLocal(spec);
    point->SetInputValue(1);
    EXPECT_EQ(point->GetErrorCode(), 1);
    EXPECT_EQ(point->GetOnOff(), 2);
    EXPECT_EQ(point->GetReportedState(), 1);
    point->SetInputValue(0);
    EXPECT_EQ(point->GetErrorCode(), 0);
    EXPECT_EQ(point->GetRunCount(), 0);
    EXPECT_EQ(point->GetReportedOnOff(), 2);
    point->RefreshState();
    EXPECT_EQ(point->GetReportedOnOff(), 2);
}

TEST_F(CoreDiTest, PassiveInputKeepsItsValueUnknown) {
    DigitalSpec spec = Spec("Di", 14);
    spec.values = {1, 1};
    auto* point = static_cast<CPntCoreDiLocal*>(FiledForm(spec));
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetInputValue(), 2);
    point->PowerUp(0);
    EXPECT_EQ(point->GetReportedOnOff(), 2);
    point->SetCommState(CommState::kNormal);
    EXPECT_EQ(point->GetOnOff(), 2);
}

TEST_F(CoreDiTest, OverRunningWatchFollowsTheTimer) {
    DigitalSpec spec = Spec("Di", 15);
    spec.lim = LimSection(60, 5);
    CPntCoreDiLocal* point = RunningLocal(spec);
    EXPECT_EQ(point->GetAlarmSetting(64), 5);
    EXPECT_EQ(point->GetAlarmSetting(16), 0);
    EXPECT_EQ(point->GetOverRunTimerId(), -1);

    point->SetInputValue(1);
    const int32_t timer = point->GetOverRunTimerId();
    EXPECT_GT(timer, 0);
    point->OnTimer(timer + 1);
    EXPECT_EQ(point->GetStatusBits(), 0);
    point->OnTimer(timer);
    EXPECT_EQ(point->GetStatusBits(), 64);
    EXPECT_EQ(point->GetOverRunTimerId(), -1);

    point->SetInputValue(0);
    EXPECT_EQ(point->GetStatusBits(), 0);
    point->SetInputValue(1);
    EXPECT_GT(point->GetOverRunTimerId(), timer) << "each arming takes a new id";
}

TEST_F(CoreDiTest, RemoteInputRegistersItsContactWithTheDriver) {
    DigitalSpec spec = Spec("Di-R", 16);
    spec.pcom.port_no = 0x12345;
    spec.values = {0, 0};
    auto* point = static_cast<CPntCoreDiRemote*>(FiledForm(spec));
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
    EXPECT_EQ(point->GetReportedOnOff(), 1);
    EXPECT_EQ(point->GetOnOff(), 0);
    point->SetInputValue(7);
    EXPECT_EQ(point->GetInputValue(), 7);
    EXPECT_EQ(point->GetReportedOnOff(), 0);
    point->AddRunTime(20);
    EXPECT_EQ(point->GetRunTime(), 0);
}

TEST_F(CoreDiTest, RemoteInputLoadsWithoutADriverTask) {
    channels_.Remove(TaskChannel::kDigitalInput);
    ASSERT_NE(FiledForm(Spec("Di-R", 17)), nullptr);
    EXPECT_TRUE(channels_.messages.empty());
}

TEST_F(CoreDiTest, ProxyFollowsTheLinkToItsSubUnit) {
    DigitalSpec spec = Spec("Di-P", 18);
    spec.pcom.mira_no = 2;
    auto* point = static_cast<CPntCoreDiProxy*>(FiledForm(spec));
    ASSERT_NE(point, nullptr);
    point->OnIoCommState(CommState::kNormal);
    point->OnRemoteOnOff(1);
    EXPECT_EQ(point->GetOnOff(), 1);

    point->OnUnitLinkLost(3, 0);
    point->OnUnitLinkLost(2, 1);
    EXPECT_EQ(point->GetCommState(), CommState::kNormal);
    point->OnUnitLinkLost(2, 0);
    EXPECT_EQ(point->GetCommState(), CommState::kLost);
    EXPECT_EQ(point->GetLinkFlag(), 0);
    EXPECT_EQ(point->GetOnOff(), 2);

    point->OnUnitLinkRestored();
    EXPECT_EQ(point->GetCommState(), CommState::kNormal);
    EXPECT_EQ(point->GetLinkFlag(), 1);
    EXPECT_EQ(point->GetRunState(), RunState::kDataBeforeStart);
    EXPECT_EQ(point->GetReportedOnOff(), 1);

    point->StartRun();
    EXPECT_EQ(point->GetRunState(), RunState::kRunning);
}

TEST_F(CoreDiTest, ProxyErrorInputReportsItsErrorCodeWhenTheLinkReturns) {
    DigitalSpec spec = Spec("Di-P", 19);
    spec.values = {1, 3};
    auto* point = static_cast<CPntCoreDiProxy*>(FiledForm(spec));
    ASSERT_NE(point, nullptr);
    point->OnIoCommState(CommState::kNormal);
    point->OnUnitLinkLost(0, 0);
    point->OnRemoteOnOff(1);
    EXPECT_EQ(point->GetErrorCode(), 1);
    EXPECT_EQ(point->GetReportedState(), 0) << "not reported without communication";
    point->OnUnitLinkRestored();
    EXPECT_EQ(point->GetReportedState(), 1);
    EXPECT_EQ(point->GetRunState(), RunState::kDataBeforeStart);
}

TEST_F(CoreDiTest, ExportFindsInputsByIdentifierWithTheirInputUse) {
    DigitalSpec passive = Spec("Di", 20);
    passive.values = {1, 1};
    ASSERT_NE(FiledForm(passive), nullptr);
    ASSERT_NE(FiledForm(Spec("Di-P", 21)), nullptr);
    EXPECT_EQ(FindCoreDiById(20)->GetInputUse(), 1);
    EXPECT_EQ(FindCoreDiById(21)->GetInputUse(), 0);
    EXPECT_EQ(FindCoreDiById(22), nullptr);
    EXPECT_EQ(FindCoreDiById(-1), nullptr);
}

TEST_F(CoreDiTest, StartCountStaysWithin32Bits) {
    DigitalSpec spec = Spec("Di", 23);
    spec.rep = RepSection(0, 2147483647);
    auto* point = static_cast<CPntCoreDiLocal*>(FiledForm(spec));
    ASSERT_NE(point, nullptr);
    point->SetInputValue(1);
    EXPECT_EQ(point->GetRunCount(), 2147483647);
}

TEST_F(CoreDiTest, SaverStopsAtTheFirstLineThatCannotBeWritten) {
    CPntCoreDi* point = FiledForm(Spec("Di", 24));
    ASSERT_NE(point, nullptr);
    int32_t result = -1;
    // A format buffer that holds no 32-unit name line.
    const std::string text =
        Saved([&](CUtlFFSStream& s) { return point->SaveData(s); }, &result, 100);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(text.find("Rep"), std::string::npos);
}

}  // namespace
