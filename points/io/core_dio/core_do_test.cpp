// The controller digital output: its three forms loaded from records of the
// test writer, the saver's round trip, the load failures, the stop
// exemption, and the command paths (request, execution, emergency stop,
// timers, proxy message) through the messages the points post.
#include "points/io/core_dio/core_do.h"

#include <functional>
#include <string>
#include <vector>

#include "points/io/core_dio/core_dio_test_records.h"

namespace {

using namespace io_test;

// Builds a record for one of the three forms, loads it through the shared helpers and reads back
// what the point posts. No operation task runs here, so a test plays its part by calling ExecOnOff
// itself with a sequence number.
class CoreDoTest : public IoPointTest {
protected:
    // The identifier also fills concent, so points with different identifiers differ there too.
    // Tests change further fields on the returned definition before loading it.
    static DigitalDef Def(const std::string& tag, int32_t id) {
        DigitalDef def;
        def.tag = tag;
        def.pcom.id = id;
        def.pcom.port_type = 2;
        def.pcom.concent = id;
        def.pcom.name = u"Fan";
        return def;
    }

    // Returns the load result with its printed text, for tests that expect a failure. FiledForm
    // gives just the point, which the tests check for null.
    Loaded<CPntCoreDo> LoadForm(const DigitalDef& def) {
        return LoadFormOf<CPntCoreDo, CPntCoreDoLocal, CPntCoreDoProxy, CPntCoreDoRemote>(
            def.tag, def.Body(), 1);
    }
    CPntCoreDo* FiledForm(const DigitalDef& def) {
        return FiledFormOf<CPntCoreDo, CPntCoreDoLocal, CPntCoreDoProxy, CPntCoreDoRemote>(
            def.tag, def.Body(), 1);
    }

    // Filters the posted messages down to the operation channel, so reports sent elsewhere do not
    // disturb the counts.
    std::vector<PostedMessage> Requests() const { return Posted(TaskChannel::kOperation); }

    // An on/off request as the operation task receives it.
    static void ExpectRequest(const PostedMessage& m, int32_t id, int32_t on_off, int32_t code,
                              int32_t sequence) {
        EXPECT_EQ(m.Size(), 36);
        EXPECT_EQ(m.Int(0), 0);
        EXPECT_EQ(m.Int(4), id) << "the point travels as its identifier";
        EXPECT_EQ(m.Int(8), on_off);
        EXPECT_EQ(m.Int(12), code);
        // This is the number that ExecOnOff later compares with GetRequestSeq, so a wrong value
        // here would make the execution be dropped.
        EXPECT_EQ(m.Int(16), sequence);
        EXPECT_EQ(m.Int(20), 0);
        EXPECT_EQ(m.Byte(24), 255);
        EXPECT_EQ(m.Int(28), 0);
        EXPECT_EQ(m.Byte(32), 1);
    }
};

// The forms differ after loading because their AfterLoad steps differ. The Local sets a run state
// and normal communication but leaves the output at its initial 2. The Proxy only checks its daily
// date and registers, so it stays constructed with communication -1 until its link is restored.
// The Remote starts at a known off, 0, and reports it.
TEST_F(CoreDoTest, FormsLoadRegisterAndAnswer) {
    struct Case {
        const char* tag;
        RunState run_state;
        int32_t comm_state;
        int32_t output_state;
        int32_t reported;
    } cases[] = {{"Do", RunState::kDataBeforeStart, 1, 2, 2},
                 {"Do-P", RunState::kConstructed, -1, 2, 2},
                 {"Do-R", RunState::kRunning, 1, 0, 0}};
    int32_t id = 50;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        CPntCoreDo* point = FiledForm(Def(c.tag, ++id));
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->GetType(), 3);
        EXPECT_EQ(point->IsOnOffControl(), 1);
        EXPECT_EQ(point->GetId(), id);
        EXPECT_EQ(manager_->FindPointById(id), point);
        EXPECT_EQ(manager_->FindPointByPhysical(point->GetPhysicalInfo()), point);
        EXPECT_EQ(point->GetRunState(), c.run_state);
        EXPECT_EQ(CommStateNumber(point->GetCommState()), c.comm_state);
        EXPECT_EQ(point->GetOutputState(), c.output_state);
        EXPECT_EQ(point->GetReportedOnOff(), c.reported);
    }
}

// Fills the sections with mostly distinct, non-default values, so that a field lost or swapped
// between loading and saving changes the text.
TEST_F(CoreDoTest, SaverWritesTheRecordItRead) {
    for (const char* tag : {"Do", "Do-P", "Do-R"}) {
        SCOPED_TRACE(tag);
        DigitalDef def = Def(tag, 8);
        def.pcom.trend = 1;
        // Exemption 1 forces the restriction setting to 2 during loading. The record must
        // therefore start with 2, or the saved text would differ from the one read.
        def.pcom.restriction = 2;
        def.rep = RepSection(7200, 3, 1, 2);
        def.lim = LimSection(10, 1);
        def.wat = WatDef{.restore_mode = 1,
                         .failure_delay = 30,
                         .on_fail_setting = 2,
                         .illegal_on_setting = 3,
                         .off_fail_setting = 4,
                         .illegal_off_setting = 5,
                         .interlock_point = 77,
                         .interlock_condition = 2};
        def.values = {1};
        def.index = 3;
        def.daily = {kNow - 86400, 1, 2, 3, 24, 4, 5, 6, 0, 0, 0, 0, -48, 1, 1, 1};
        def.ring = RingSection("TT", 191, kNow, 3);
        CPntCoreDo* point = FiledForm(def);
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(SavedRecord(*point), Framed(tag, def.Body()));
        // Each form uses identifier 8, so the manager must be emptied before the next one can
        // register.
        manager_->Clear();
    }
}

TEST_F(CoreDoTest, LoadFailuresPrintTheFormsLine) {
    struct Case {
        const char* tag;
        std::function<void(DigitalDef&)> change;
        std::string out;
    } cases[] = {
        // The Remote form holds no values: their lines stand where its end
        // line should.
        {"Do-R",
         [](DigitalDef& s) {
             s.end = "";
             // The Remote record takes one value, the stop exemption. The second zero is therefore
             // what meets the check for the end line.
             s.values = {0, 0};
         },
         "Illegal End Name of Do-R\n"},
        {"Do-R",
         [](DigitalDef& s) {
             s.wat = WatDef{};
             // This case expects the load to fail without printing a form line.
             s.rep = IntSection("Rep", {}, 3);
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        DigitalDef def = Def(c.tag, 9);
        c.change(def);
        Loaded<CPntCoreDo> loaded = LoadForm(def);
        EXPECT_FALSE(loaded.ok);
        EXPECT_EQ(loaded.out, c.out);
        // A refused record is an ordinary failure for the caller to handle and must not reach the
        // fatal path.
        EXPECT_EQ(fatal_calls_, 0);
        manager_->Clear();
    }
    // The forms share one identifier space: with a Local point filed as 5, a Remote point with 5
    // is refused. The manager prints its duplicate line first, then the form adds its registration
    // line, whose text says "Do" for the Remote as well.
    ASSERT_NE(FiledForm(Def("Do", 5)), nullptr);
    Loaded<CPntCoreDo> twin = LoadForm(Def("Do-R", 5));
    EXPECT_EQ(twin.out, "Dup ID CPntManager::AddCoreDo\nCould not Add to Manager Do\n");
}

// Exemption 0 leaves the restriction setting as read, so 1 stays 1. Exemption 1 is kept and sets
// the restriction to 2. The values 7 and -1 are stored as 0, yet they still set the restriction to
// 2.
TEST_F(CoreDoTest, StopExemptionSetsTheRestrictionSetting) {
    struct Case {
        int64_t exemption;
        int32_t restriction_in;
        int32_t exemption_kept;
        int32_t restriction;
    } cases[] = {{7, 0, 0, 2}, {1, 1, 1, 2}, {0, 1, 0, 1}, {-1, 0, 0, 2}};
    int32_t id = 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exemption);
        DigitalDef def = Def("Do", ++id);
        def.values = {c.exemption};
        def.pcom.restriction = c.restriction_in;
        CPntCoreDo* point = FiledForm(def);
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->GetStopExemption(), c.exemption_kept);
        PCom_t pcom;
        point->GetPCom(pcom);
        EXPECT_EQ(pcom.restriction_setting, c.restriction);
    }
}

// Two requests take sequences 1 and 2, even though both ask for on. Only the execution with the
// newest number may drive the output.
TEST_F(CoreDoTest, RequestPostsAndOnlyTheLatestExecutes) {
    DigitalDef def = Def("Do", 70);
    def.rep = RepSection(0, 4);
    auto* point = static_cast<CPntCoreDoLocal*>(FiledForm(def));
    ASSERT_NE(point, nullptr);
    point->RequestOnOff(1, 9);
    point->RequestOnOff(1, 3);
    std::vector<PostedMessage> posted = Requests();
    ASSERT_EQ(posted.size(), 2u);
    ExpectRequest(posted[0], 70, 1, 9, 1);
    ExpectRequest(posted[1], 70, 1, 3, 2);

    point->ExecOnOff(1, 1);
    EXPECT_EQ(point->GetOutputState(), 2) << "overtaken by the later request";
    point->ExecOnOff(1, 2);
    EXPECT_EQ(point->GetOutputState(), 1);
    EXPECT_EQ(point->GetOnOff(), 1);
    // The record starts the run count at 4, and the change from the unknown state 2 to on adds one
    // run, giving 5.
    EXPECT_EQ(point->GetRunCount(), 5);
    EXPECT_EQ(point->GetReportedOnOff(), 1);
    // An execution does not use up its sequence: 2 is still the latest number, so this second call
    // gets through as well.
    point->ExecOnOff(5, 2);
    EXPECT_EQ(point->GetOutputState(), 0) << "a value other than 1 is off";
}

// The first case asks for off and is still refused, since interlock and permission guard both
// directions. The other two ask for on without any stop or lock, so the refusal comes from the
// changed field.
TEST_F(CoreDoTest, RequestsThatTheChecksRefusePostNothing) {
    struct Case {
        const char* title;
        std::function<void(DigitalDef&)> change;
        int32_t on_off;
    } cases[] = {
        {"interlock source -1", [](DigitalDef& s) { s.wat.interlock_point = -1; }, 0},
        {"interlock on an unknown source", [](DigitalDef& s) { s.wat.interlock_point = 999; }, 1},
        {"data control off", [](DigitalDef& s) { s.pcom.data_ctrl_off = 1; }, 1},
    };
    int32_t id = 80;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        DigitalDef def = Def("Do", ++id);
        c.change(def);
        CPntCoreDo* point = FiledForm(def);
        ASSERT_NE(point, nullptr);
        point->RequestOnOff(c.on_off, 0);
        EXPECT_TRUE(Requests().empty());
    }
}

TEST_F(CoreDoTest, EmergencyStopHoldsTheOutputOffWithItsRetryTimer) {
    DigitalDef def = Def("Do", 90);
    // The targets act as a bit mask over the stop numbers: 1 has bit 0 set, which matches stop 0
    // below. A later test pairs mask 4 with stop 2.
    def.pcom.emg_targets = 1;
    def.lim = LimSection(0, 1);
    auto* point = static_cast<CPntCoreDoLocal*>(FiledForm(def));
    ASSERT_NE(point, nullptr);
    // Switching on arms the over-running timer, so two timers are live later and OnTimer has to
    // tell them apart.
    point->SetOutputState(1);
    const int32_t over_run = point->GetOverRunTimerId();
    EXPECT_GT(over_run, 0);

    point->SetEmgStopActive(0, 1);
    ASSERT_EQ(Requests().size(), 1u);
    // The hold-off goes through the normal request path, so it takes sequence 1 and would need an
    // execution to take effect.
    ExpectRequest(Requests()[0], 90, 0, 0, 1);
    const int32_t retry = point->GetStopRetryTimerId();
    EXPECT_GT(retry, 0);
    EXPECT_NE(retry, over_run) << "timers have distinct ids";

    point->RequestOnOff(1, 0);
    EXPECT_EQ(Requests().size(), 1u) << "no on while the stop holds";
    point->RequestOnOff(0, 0);
    EXPECT_EQ(Requests().size(), 2u);

    // Each firing of the retry timer posts another off request, here the third, because the output
    // still has not gone off.
    point->OnTimer(retry);
    EXPECT_EQ(Requests().size(), 3u);
    EXPECT_EQ(point->GetStopRetryTimerId(), retry) << "stays armed";
    EXPECT_EQ(point->GetStatusBits(), 0) << "the retry is not the over-running timer";
    // With the other identifier the same call takes the over-running branch, which sets status bit
    // 64.
    point->OnTimer(over_run);
    EXPECT_EQ(point->GetStatusBits(), 64);

    // The sequence is the current one, so it is the active stop that drops this call. The output
    // still reads 1 because none of the posted off requests was executed.
    point->ExecOnOff(1, point->GetRequestSeq());
    EXPECT_EQ(point->GetOutputState(), 1) << "an on execution is dropped";
    // Ending the stop disarms the retry timer, and its identifier returns to -1.
    point->SetEmgStopActive(0, 0);
    EXPECT_EQ(point->GetStopRetryTimerId(), -1);
}

// Counting requests and checking the timer separately shows where each form stops. A Local point
// with data control off leaves before the hold-off, so it has neither. A Remote in the same state
// arms its timer, but its off request is refused. A Proxy has neither, since the sub unit holds
// its own output.
TEST_F(CoreDoTest, WhichFormsObeyAnEmergencyStop) {
    struct Case {
        const char* tag;
        int64_t exemption;
        int32_t data_ctrl_off;
        size_t requests;
        bool retry_armed;
    } cases[] = {{"Do", 0, 0, 1, true},
                 {"Do", 1, 0, 0, false},
                 {"Do", 0, 1, 0, false},
                 // The Remote holds its output off whatever the data control;
                 // its off request meets the permission check.
                 {"Do-R", 0, 0, 1, true},
                 {"Do-R", 0, 1, 0, true},
                 {"Do-R", 1, 0, 0, false},
                 {"Do-P", 0, 0, 0, false}};
    int32_t id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tag << " exemption " << c.exemption);
        DigitalDef def = Def(c.tag, ++id);
        def.pcom.emg_targets = 4;
        def.pcom.data_ctrl_off = c.data_ctrl_off;
        def.values = {c.exemption};
        CPntCoreDo* point = FiledForm(def);
        ASSERT_NE(point, nullptr);
        // Drops whatever loading posted, so that the count covers the stop alone.
        channels_.messages.clear();
        point->SetEmgStopActive(2, 1);
        EXPECT_EQ(Requests().size(), c.requests);
        EXPECT_EQ(point->GetStopRetryTimerId() > 0, c.retry_armed);
    }
}

// Follows a Proxy command through its whole round trip: request, execution, message to the sub
// unit and the report that comes back.
TEST_F(CoreDoTest, ProxyAsksItsSubUnitToDriveTheOutput) {
    DigitalDef def = Def("Do-P", 110);
    def.pcom.mira_no = 3;
    auto* point = static_cast<CPntCoreDoProxy*>(FiledForm(def));
    ASSERT_NE(point, nullptr);
    // Loading leaves the Proxy without a known communication state. Restoring the link brings it
    // to normal communication and to the run state that a Local point has after loading.
    point->OnUnitLinkRestored();
    EXPECT_EQ(point->GetCommState(), CommState::kNormal);
    EXPECT_EQ(point->GetRunState(), RunState::kDataBeforeStart);

    point->RequestOnOff(1, 0);
    point->ExecOnOff(1, point->GetRequestSeq());
    const std::vector<PostedMessage> sent = Posted(TaskChannel::kProxyRequest);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].unit, 3);
    EXPECT_EQ(sent[0].Size(), 32);
    // The first word repeats the message size. After it come message number 101, the point's
    // identifier, the time and the wanted output state.
    EXPECT_EQ(sent[0].Int(0), 32);
    EXPECT_EQ(sent[0].Int(4), 101);
    EXPECT_EQ(sent[0].Int(8), 110);
    EXPECT_EQ(sent[0].Int(12), kNow);
    EXPECT_EQ(sent[0].Int(16), 1);
    EXPECT_EQ(point->GetOutputState(), 2) << "the sub unit reports the output back";

    // Only this report moves the Proxy's output state, from 2 to 1; sending the message left it
    // unchanged.
    point->OnRemoteOnOff(1);
    EXPECT_EQ(point->GetOutputState(), 1);
    point->OnUnitLinkLost(3, 0);
    EXPECT_EQ(point->GetCommState(), CommState::kLost);
    // With the link lost the on/off value reads 2, although the last reported output was on.
    EXPECT_EQ(point->GetOnOff(), 2);
}

// The value 2 is refused with result 0 and posts nothing. The accepted call then posts an off
// request with sequence 1, which shows that the refused one used no number.
TEST_F(CoreDoTest, OperationLockSwitchesOff) {
    CPntCoreDo* point = FiledForm(Def("Do", 120));
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->SetOperationLock(2), 0);
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(point->SetOperationLock(1), 1);
    ASSERT_EQ(Requests().size(), 1u);
    ExpectRequest(Requests()[0], 120, 0, 0, 1);
}

// Each setting holds the very bit it is asked for, so reading a wrong field would return a
// different number. Four settings come from the watch section and 64 from the limits; bit 1
// belongs to none of them and gives 0.
TEST_F(CoreDoTest, AlarmSettingsComeFromTheWatchAndTheLimits) {
    DigitalDef def = Def("Do", 121);
    def.wat = WatDef{.on_fail_setting = 16,
                     .illegal_on_setting = 4,
                     .off_fail_setting = 32,
                     .illegal_off_setting = 8};
    def.lim = LimSection(0, 64);
    CPntCoreDo* point = FiledForm(def);
    ASSERT_NE(point, nullptr);
    for (int32_t bit : {4, 8, 16, 32, 64}) {
        EXPECT_EQ(point->GetAlarmSetting(bit), bit);
    }
    EXPECT_EQ(point->GetAlarmSetting(1), 0);
}

// The Remote changes its output within ExecOnOff and needs no proxy message. Its run count stays 0
// after switching on, because its SetOutputState does not touch the counters.
TEST_F(CoreDoTest, RemoteDrivesTheOutputItself) {
    auto* point = static_cast<CPntCoreDoRemote*>(FiledForm(Def("Do-R", 122)));
    ASSERT_NE(point, nullptr);
    point->RequestOnOff(1, 2);
    ASSERT_EQ(Requests().size(), 1u);
    ExpectRequest(Requests()[0], 122, 1, 2, 1);
    point->ExecOnOff(1, 1);
    EXPECT_EQ(point->GetOutputState(), 1);
    EXPECT_EQ(point->GetReportedOnOff(), 1);
    EXPECT_EQ(point->GetRunCount(), 0);
    // Unlike the Local form, the Remote stores a state outside 0 and 1, while the reported value
    // stays at 1.
    point->SetOutputState(4);
    EXPECT_EQ(point->GetOutputState(), 4);
    EXPECT_EQ(point->GetReportedOnOff(), 1);
}

using CoreDoDeathTest = CoreDoTest;

// EXPECT_EXIT runs its block in a child process, so a channel removed there is still present for
// the second block. Both commands must end with exit code 70 when the channel they post to is
// gone.
TEST_F(CoreDoDeathTest, CommandsWithoutTheirTaskEndTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    CPntCoreDo* local = FiledForm(Def("Do", 130));
    DigitalDef proxy_def = Def("Do-P", 131);
    auto* proxy = static_cast<CPntCoreDoProxy*>(FiledForm(proxy_def));
    ASSERT_NE(local, nullptr);
    ASSERT_NE(proxy, nullptr);
    // The link is restored first so that the Proxy's execution reaches its post and is not refused
    // earlier.
    proxy->OnUnitLinkRestored();
    EXPECT_EXIT(
        {
            channels_.Remove(TaskChannel::kOperation);
            local->RequestOnOff(1, 0);
        },
        testing::ExitedWithCode(70), "");
    EXPECT_EXIT(
        {
            channels_.Remove(TaskChannel::kProxyRequest);
            proxy->ExecOnOff(0, proxy->GetRequestSeq());
        },
        testing::ExitedWithCode(70), "");
}

}  // namespace
