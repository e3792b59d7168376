// The lighting point: its three records and round trips (a lighting record
// loads although the lighting task is absent), the failure lines, the
// add-point request, the on/off request and execution, the switch reports
// with the failure and illegal-state windows on the point timers, the
// restore by mode, dimming, emergency stop and the Proxy and Remote forms.
#include "points/io/nlight/nlight.h"

#include <bit>
#include <functional>
#include <string>
#include <vector>

#include "points/io/core_dio/core_dio_test_records.h"
#include "points/io/nlight/nlight_task.h"

namespace {

using namespace io_test;

struct NLightSpec {
    DigitalSpec digital;
    int64_t dimmable = 0;
    std::vector<int64_t> saved = {0, 0, 0, 0};

    std::string Body() const {
        DigitalSpec spec = digital;
        spec.raw_values = TextBlockWriter().Int(dimmable).Raw(IntSection("NLightS", saved)).Text();
        return spec.Body();
    }
};

NLightSpec Spec(int32_t id, const std::string& tag = "NLight") {
    NLightSpec spec;
    spec.digital.tag = tag;
    spec.digital.pcom.id = id;
    spec.digital.pcom.port_type = 5;
    spec.digital.pcom.port_no = id;  // the circuit's address
    spec.digital.pcom.mira_no = tag == "NLight-P" ? 2 : 0;
    return spec;
}

// The restore switch can be seen only with the point base's restore-enable
// flag, which nothing in this system sets; this point sets it.
class CRestoringNLight : public CPntNLightLocal {
public:
    CRestoringNLight() { m_nRestoreEnable = 1; }
};

class NLightTest : public IoPointTest {
protected:
    void SetUp() override {
        IoPointTest::SetUp();
        CNLightTask::ResetAddresses();
    }
    template <class Point = CPntNLightLocal>
    Point* Filed(const NLightSpec& spec) {
        Loaded<Point> loaded = Load<Point>(spec.Body());
        EXPECT_TRUE(loaded.ok) << loaded.out;
        EXPECT_EQ(loaded.out, "");
        return loaded.ok ? loaded.point : nullptr;
    }
    // A communicating Local point with the watch settings {restore mode,
    // delay, on-failure, illegal-on, off-failure, illegal-off, interlock}.
    CPntNLightLocal* Watched(int32_t id, const std::vector<int64_t>& wat) {
        NLightSpec spec = Spec(id);
        for (size_t k = 0; k < wat.size(); ++k) {
            spec.digital.wat.values[k] = wat[k];
        }
        CPntNLightLocal* point = Filed(spec);
        if (point != nullptr) {
            point->SetCommFailure(0);
        }
        return point;
    }
    std::vector<PostedMessage> Switches() const {
        std::vector<PostedMessage> found;
        for (const PostedMessage& m : Posted(TaskChannel::kLighting)) {
            if (m.Int(0) == 5) {
                found.push_back(m);
            }
        }
        return found;
    }
    // Executes the point's last request.
    static void Execute(CPntNLight& point, int32_t on) {
        point.ExecOnOff(on, point.GetRequestSeq());
    }
};

TEST_F(NLightTest, EachFormLoadsRegistersAndSavesTheRecordItRead) {
    NLightSpec with_trend = Spec(1);
    with_trend.digital.pcom.trend = 1;
    with_trend.digital.index = 2;
    with_trend.saved = {1, 1, 1, 80};
    NLightSpec dimmable = Spec(260, "NLight-P");
    dimmable.dimmable = 1;
    for (const NLightSpec& spec : {with_trend, dimmable, Spec(3, "NLight-R")}) {
        const std::string& tag = spec.digital.tag;
        SCOPED_TRACE(tag);
        CPntNLight* point =
            FiledFormOf<CPntNLight, CPntNLightLocal, CPntNLightProxy, CPntNLightRemote>(
                tag, spec.Body(), 1);
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->GetType(), 10);
        EXPECT_EQ(point->IsOnOffControl(), 1);
        EXPECT_EQ(manager_->FindPointById(spec.digital.pcom.id), point);
        EXPECT_EQ(SavedRecord(*point), Framed(tag, spec.Body()));
    }
    EXPECT_TRUE(static_cast<CPntNLight*>(manager_->FindPointById(1))->GetSavedState() ==
                (NLightState_t{1, 1, 1, 80}));
    EXPECT_EQ(static_cast<CPntNLight*>(manager_->FindPointById(3))->GetRunState(), 3);
    // The Local and Remote forms register their address; the Proxy does not.
    const std::vector<PostedMessage> posted = Posted(TaskChannel::kLighting);
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].Size(), 16);
    EXPECT_EQ(posted[0].Int(0), 3);
    EXPECT_EQ(posted[0].Int(4), 1);
    EXPECT_EQ(posted[0].Int(8), 0);
    EXPECT_EQ(posted[0].Int(12), 1);
    EXPECT_EQ(posted[1].Int(4), 3);
}

TEST_F(NLightTest, ARecordLoadsWithoutTheLightingTask) {
    channels_.Remove(TaskChannel::kLighting);
    struct Case {
        const char* tag;
        int32_t id;
        int32_t zor_no;
    } cases[] = {{"NLight", 4, 0}, {"NLight-P", 5, 0}, {"NLight-R", 6, 1}};
    for (const Case& c : cases) {
        const FactoryLoad loaded =
            ThroughFactory(Framed(c.tag, Spec(c.id, c.tag).Body()), c.zor_no);
        EXPECT_EQ(loaded.code, 0) << c.tag;
        EXPECT_EQ(loaded.out, "") << c.tag;
    }
    EXPECT_TRUE(Posted(TaskChannel::kLighting).empty());
    // Without the task an execution sends nothing and commands nothing.
    auto* point = static_cast<CPntNLight*>(manager_->FindPointById(4));
    ASSERT_NE(point, nullptr);
    point->SetCommFailure(0);
    point->RequestOnOff(1, 0);
    Execute(*point, 1);
    EXPECT_EQ(point->GetRequestedState(), 2);
}

TEST_F(NLightTest, DimmableIsOneOnlyWhenTheRecordSaysOne) {
    NLightSpec spec = Spec(7);
    spec.dimmable = 2;
    CPntNLightLocal* point = Filed(spec);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetDimmable(), 0);
    NLightSpec saved = spec;
    saved.dimmable = 0;
    EXPECT_EQ(SavedRecord(*point), Framed("NLight", saved.Body()));
}

TEST_F(NLightTest, LoadFailures) {
    struct Case {
        std::string tag;
        std::function<void(NLightSpec&)> change;
        std::string out;
    } cases[] = {
        {"NLight", [](NLightSpec& s) { s.digital.version = 1; },
         "Illegal Data Version of NLight\n"},
        {"NLight", [](NLightSpec& s) { s.digital.count = 3; }, "ReportData Size Error NLight\n"},
        {"NLight", [](NLightSpec& s) { s.digital.end = ":NLight-P"; },
         "Illegal End Name of NLight\n"},
        {"NLight-P", [](NLightSpec& s) { s.digital.version = 1; },
         "Illegal Data Version of NLight-P\n"},
        {"NLight-P", [](NLightSpec& s) { s.digital.count = 5; },
         "ReportData Size Error NLight-P\n"},
        {"NLight-P", [](NLightSpec& s) { s.digital.end = ":NLight"; },
         "Illegal End Name of NLight-P\n"},
        {"NLight-R", [](NLightSpec& s) { s.digital.version = 1; },
         "Illegal Data Version of NLight-R\n"},
        {"NLight-R", [](NLightSpec& s) { s.digital.end = ":NLight"; },
         "Illegal End Name of NLight-R\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        NLightSpec spec = Spec(9, c.tag);
        c.change(spec);
        Loaded<CPntNLight> loaded =
            LoadFormOf<CPntNLight, CPntNLightLocal, CPntNLightProxy, CPntNLightRemote>(
                c.tag, spec.Body(), 1);
        EXPECT_FALSE(loaded.ok);
        EXPECT_EQ(loaded.out, c.out);
        EXPECT_FALSE(IsFiled(loaded.point));
    }
    ASSERT_NE(Filed(Spec(10)), nullptr);
    for (const auto& [tag, line] : {std::pair{"NLight", "Could not Add to Manager NLight\n"},
                                    {"NLight-P", "Could not Add to Manager NLight-P\n"},
                                    {"NLight-R", "Could not Add to Manager NLight\n"}}) {
        ExpectRefusedTwin<CPntNLight, CPntNLightLocal, CPntNLightProxy, CPntNLightRemote>(
            tag, Spec(10, tag).Body(), line);
    }
}

TEST_F(NLightTest, AddPointRequestByAddress) {
    struct Case {
        int32_t address;
        int64_t dimmable;
        bool accepted;
    } cases[] = {{300, 1, false}, {300, 0, true}, {257, 1, true}, {272, 1, true},
                 {273, 1, false}, {399, 0, true}, {400, 0, false}};
    int32_t id = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        NLightSpec spec = Spec(++id);
        spec.digital.pcom.port_no = c.address;
        spec.digital.pcom.concent = id;
        spec.dimmable = c.dimmable;
        const size_t before = Posted(TaskChannel::kLighting).size();
        Loaded<CPntNLightLocal> loaded = Load<CPntNLightLocal>(spec.Body());
        EXPECT_TRUE(loaded.ok);  // a refused request does not fail the load
        EXPECT_EQ(loaded.out, c.accepted ? "" : "Could not Add to Task NLight\n");
        EXPECT_EQ(Posted(TaskChannel::kLighting).size(), before + (c.accepted ? 1 : 0));
    }
}

TEST_F(NLightTest, OnOffRequestPostsTheOperationRequest) {
    CPntNLightLocal* point = Watched(30, {4, 10});
    ASSERT_NE(point, nullptr);
    point->RequestOnOff(1, 7);
    std::vector<PostedMessage> posted = Posted(TaskChannel::kOperation);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].Int(0), 0);
    EXPECT_EQ(posted[0].Int(4), 30);
    EXPECT_EQ(posted[0].Int(8), 1);
    EXPECT_EQ(posted[0].Int(12), 7);
    EXPECT_EQ(posted[0].Int(16), point->GetRequestSeq());
    EXPECT_EQ(posted[0].Byte(24), 255);
    EXPECT_EQ(posted[0].Byte(32), 1);
    // Refused: an "on" under an emergency stop or the operation lock, any
    // request with an error code.
    point->SetEmgStopTarget(3, 1);
    point->SetEmgStopActive(3, 1);
    ASSERT_TRUE(point->IsEmgStopActive());
    size_t before = Posted(TaskChannel::kOperation).size();
    point->RequestOnOff(1, 0);
    EXPECT_EQ(Posted(TaskChannel::kOperation).size(), before);
    point->SetEmgStopActive(3, 0);
    point->SetErrorCode(5);
    point->RequestOnOff(0, 0);
    EXPECT_EQ(Posted(TaskChannel::kOperation).size(), before);
    // The request through OnRequest takes "on" only for 1.
    point->SetErrorCode(0);
    point->OnRequest({1, 3, 0, 0}, 2);
    posted = Posted(TaskChannel::kOperation);
    EXPECT_EQ(posted.back().Int(8), 0);
    EXPECT_EQ(posted.back().Int(12), 2);
}

TEST_F(NLightTest, OnFailureWindow) {
    CPntNLightLocal* point = Watched(31, {4, 10, 30});
    ASSERT_NE(point, nullptr);
    point->RequestOnOff(1, 0);
    Execute(*point, 1);
    const std::vector<PostedMessage> switches = Switches();
    ASSERT_EQ(switches.size(), 1u);
    EXPECT_EQ(switches[0].Int(4), 31);
    EXPECT_EQ(switches[0].Int(8), 1);
    EXPECT_EQ(switches[0].Int(12), 255);
    EXPECT_EQ(point->GetRequestedState(), 1);
    const int32_t timer = point->GetResponseTimerId();
    ASSERT_NE(timer, -1);
    // The circuit reported off; the response time runs out.
    point->OnTaskStatus({1, 0, 0, 0});
    point->OnTimer(timer);
    EXPECT_EQ(point->GetResponseTimerId(), -1);
    EXPECT_EQ(point->GetStatusBits() & kStatusOnFailure, kStatusOnFailure);
    EXPECT_EQ(point->GetResponseWindow(), 0);  // no illegal setting
    // A later report "on" clears it.
    point->OnTaskStatus({1, 1, 0, 0});
    EXPECT_EQ(point->GetStatusBits() & kStatusOnFailure, 0);
    EXPECT_EQ(point->GetOnOff(), 1);
    EXPECT_EQ(point->GetRep().run_count, 1);
    // An old request's number is dropped.
    point->RequestOnOff(0, 0);
    point->ExecOnOff(0, point->GetRequestSeq() - 1);
    EXPECT_EQ(Switches().size(), 1u);
}

TEST_F(NLightTest, OffFailureAndIllegalOffWindow) {
    CPntNLightLocal* point = Watched(32, {4, 10, 0, 0, 30, 30});
    ASSERT_NE(point, nullptr);
    point->OnTaskStatus({1, 1, 0, 0});
    point->RequestOnOff(0, 0);
    Execute(*point, 0);
    const int32_t timer = point->GetResponseTimerId();
    ASSERT_NE(timer, -1);
    point->OnTimer(timer);
    EXPECT_EQ(point->GetStatusBits() & kStatusOffFailure, kStatusOffFailure);
    EXPECT_EQ(point->GetResponseWindow(), 1);
    // It goes off, then on again by itself while off was asked for.
    point->OnTaskStatus({1, 0, 0, 0});
    EXPECT_EQ(point->GetStatusBits() & (kStatusOffFailure | kStatusIllegalOff), 0);
    point->OnTaskStatus({1, 1, 0, 0});
    EXPECT_EQ(point->GetStatusBits() & kStatusIllegalOff, kStatusIllegalOff);
    // A new request closes the window and clears the bits of the other side.
    point->RequestOnOff(1, 0);
    EXPECT_EQ(point->GetResponseWindow(), 0);
    EXPECT_EQ(point->GetStatusBits() & kStatusIllegalOff, 0);
}

TEST_F(NLightTest, RestoreRequestByMode) {
    struct Case {
        int64_t mode;
        std::vector<int64_t> saved;
        int32_t request;
        NLightState_t restore;
    } cases[] = {
        {0, {-1, 0, 0, 0}, -1, {-1, 0, 0, 0}},
        {0, {1, 1, 1, 40}, 1, {1, 1, 1, 40}},
        {1, {1, 1, 0, 0}, 0, {}},
        {4, {1, 1, 0, 0}, 0, {}},
        {2, {0, 0, 0, 0}, 1, {1, 1, 0, 0}},
        {3, {0, 0, 0, 0}, 1, {1, 0, 0, 0}},
        {5, {1, 1, 0, 0}, 0, {}},
    };
    int32_t id = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        NLightSpec spec = Spec(++id, "NLight-P");
        spec.digital.wat.values[0] = c.mode;
        spec.saved = c.saved;
        CPntNLightProxy* point = Filed<CPntNLightProxy>(spec);
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->GetRestoreRequest(), c.request);
        EXPECT_TRUE(point->GetRestoreFields() == c.restore);
    }
}

TEST_F(NLightTest, RestoreSwitchesAtTheStartWhateverTheInterlock) {
    struct Case {
        int64_t interlock;
        size_t switches;
    } cases[] = {{99, 1}, {-1, 0}};
    int32_t id = 50;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interlock);
        NLightSpec spec = Spec(++id);
        spec.digital.wat.values[0] = 3;  // restore off
        spec.digital.wat.values[6] = c.interlock;
        const size_t before = Switches().size();
        CRestoringNLight* point = Filed<CRestoringNLight>(spec);
        ASSERT_NE(point, nullptr);
        point->StartRun();         // run state 0 becomes 2
        point->SetCommFailure(0);  // and 2 starts the point
        EXPECT_EQ(point->GetRunState(), 3);
        EXPECT_EQ(point->GetRestoreRequest(), 0);
        EXPECT_EQ(Switches().size(), before + c.switches);
        if (c.switches != 0) {
            EXPECT_EQ(Switches().back().Int(8), 0);
            EXPECT_EQ(point->GetWat().interlock_point, 99);
        }
    }
}

TEST_F(NLightTest, RestoreStateAndSavedState) {
    NLightSpec spec = Spec(60);
    spec.dimmable = 0;
    spec.digital.wat.values[0] = 1;
    CPntNLightLocal* point = Filed(spec);
    ASSERT_NE(point, nullptr);
    point->StoreRestoreState();
    EXPECT_EQ(point->GetSavedState().switch_present, -1);  // nothing reported yet
    point->OnTaskStatus({1, 1, 1, 70});
    point->StoreRestoreState();
    EXPECT_TRUE(point->GetSavedState() == (NLightState_t{1, 1, 0, 0}));
    point->SetRestoreState(1);
    EXPECT_EQ(point->GetRestoreRequest(), 1);
    EXPECT_TRUE(point->GetRestoreFields() == (NLightState_t{1, 1, 0, 0}));
}

TEST_F(NLightTest, Dimming) {
    NLightSpec spec = Spec(61);
    spec.digital.pcom.port_no = 261;
    spec.dimmable = 1;
    CPntNLightLocal* point = Filed(spec);
    ASSERT_NE(point, nullptr);
    point->SetCommFailure(0);
    point->OnTaskStatus({0, 0, 1, 55});
    EXPECT_EQ(point->GetDimmingValue(), 55);
    EXPECT_EQ(point->GetStatusReceived(), 1);
    point->StoreRestoreState();
    EXPECT_TRUE(point->GetSavedState() == (NLightState_t{1, 0, 1, 55}));
    point->OnRequest({0, 0, 1, 80}, 0);
    const std::vector<PostedMessage> posted = Posted(TaskChannel::kOperation);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].Int(0), 5);
    EXPECT_EQ(posted[0].Int(4), 61);
    EXPECT_EQ(posted[0].Int(8), 80);
    // The Local drive hands the value to no switch request (on/off 2).
    point->DriveValue(80);
    EXPECT_TRUE(Switches().empty());
    // A point that is not dimmable takes no value.
    CPntNLightLocal* plain = Watched(62, {4, 10});
    ASSERT_NE(plain, nullptr);
    plain->OnTaskStatus({0, 0, 1, 30});
    plain->RequestValue(30);
    EXPECT_EQ(plain->GetDimmingValue(), 0);
    EXPECT_EQ(Posted(TaskChannel::kOperation).size(), 1u);
}

TEST_F(NLightTest, EmergencyStopHoldsTheCircuitOff) {
    CPntNLightLocal* point = Watched(63, {4, 10});
    ASSERT_NE(point, nullptr);
    point->OnEmgStop(1);
    EXPECT_EQ(Posted(TaskChannel::kOperation).size(), 1u);
    const int32_t timer = point->GetStopRetryTimerId();
    ASSERT_NE(timer, -1);
    point->OnTimer(timer);
    EXPECT_EQ(Posted(TaskChannel::kOperation).size(), 2u);
    EXPECT_EQ(point->GetStopRetryTimerId(), timer);
    point->OnEmgStop(0);
    EXPECT_EQ(point->GetStopRetryTimerId(), -1);
    EXPECT_EQ(point->SetOperationLock(1), 1);
    EXPECT_EQ(point->SetOperationLock(2), 0);
    EXPECT_EQ(Posted(TaskChannel::kOperation).size(), 3u);
}

TEST_F(NLightTest, OverRunningWatch) {
    NLightSpec spec = Spec(64);
    spec.digital.lim = LimSection(60, 1);
    CPntNLightLocal* point = Filed(spec);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetAlarmSetting(kStatusOverRunning), 1);
    point->SetCommFailure(0);
    point->OnTaskStatus({1, 1, 0, 0});
    point->OnTimer(point->GetOverRunTimerId());
    EXPECT_EQ(point->GetStatusBits() & kStatusOverRunning, kStatusOverRunning);
    point->OnTaskStatus({1, 0, 0, 0});
    EXPECT_EQ(point->GetStatusBits() & kStatusOverRunning, 0);
}

TEST_F(NLightTest, CommunicationFailureReports) {
    CPntNLightLocal* point = Filed(Spec(65));
    ASSERT_NE(point, nullptr);
    point->ReportCommFailure(0);  // a flag of 0 is not reported on
    EXPECT_EQ(point->GetCommState(), -1);
    point->ReportCommFailure(3);
    EXPECT_EQ(point->GetCommState(), 0);
    EXPECT_EQ(point->GetOnOff(), 2);
    point->SetCommFailure(0);
    EXPECT_EQ(point->GetCommState(), 1);
    EXPECT_EQ(point->GetRunState(), 1);
}

TEST_F(NLightTest, ProxyAsksTheSubUnit) {
    NLightSpec spec = Spec(266, "NLight-P");
    spec.dimmable = 1;
    CPntNLightProxy* point = Filed<CPntNLightProxy>(spec);
    ASSERT_NE(point, nullptr);
    point->OnRemoteState(1);
    EXPECT_EQ(point->GetCommState(), -1);
    point->OnUnitLinkRestored();
    EXPECT_EQ(point->GetCommState(), 1);
    point->RequestOnOff(1, 0);
    Execute(*point, 1);
    std::vector<PostedMessage> posted = Posted(TaskChannel::kProxyRequest);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].unit, 2);
    EXPECT_EQ(posted[0].Int(4), 101);
    EXPECT_EQ(posted[0].Int(8), 266);
    EXPECT_EQ(posted[0].Int(16), 1);
    EXPECT_EQ(point->GetRequestedState(), 1);
    point->DriveValue(42);
    posted = Posted(TaskChannel::kProxyRequest);
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[1].Int(4), 12005);
    EXPECT_EQ(posted[1].Int(16), 42);
    EXPECT_TRUE(Switches().empty());
    point->OnEmgStop(1);
    EXPECT_EQ(point->GetRequestedState(), 0);
    point->OnEmgStop(0);
    EXPECT_EQ(point->GetRequestedState(), 2);
    point->OnRemoteState(0);
    EXPECT_EQ(point->GetCommState(), 0);
    point->OnRemoteState(1);
    EXPECT_EQ(point->GetCommState(), 1);
    point->OnUnitLinkLost(2, 0);
    EXPECT_EQ(point->GetLinkFlag(), 0);
    EXPECT_EQ(point->GetCommState(), 0);
}

TEST_F(NLightTest, RemoteSwitchesThroughItsTaskAndStoresReports) {
    CPntNLightRemote* point = Filed<CPntNLightRemote>(Spec(67, "NLight-R"));
    ASSERT_NE(point, nullptr);
    point->SetCommFailure(0);
    EXPECT_EQ(point->GetCommState(), 1);
    point->RequestOnOff(1, 0);
    Execute(*point, 1);
    ASSERT_EQ(Switches().size(), 1u);
    EXPECT_EQ(Switches()[0].Int(4), 67);
    point->OnTaskStatus({1, 1, 0, 0});
    EXPECT_EQ(point->GetOnOff(), 1);
    EXPECT_EQ(point->GetRep().run_count, 0);  // the Remote keeps no run counting
    point->AddRunTime(30);
    EXPECT_EQ(point->GetRep().run_time, 0);
    point->OnEmgStop(1);
    EXPECT_NE(point->GetStopRetryTimerId(), -1);
}

TEST_F(NLightTest, FactoryMakesEachFormOnItsUnit) {
    ExpectFactoryMakes("NLight", Spec(70).Body(), 0, 70, IsForm<CPntNLightLocal>);
    ExpectFactoryMakes("NLight-P", Spec(71, "NLight-P").Body(), 0, 71, IsForm<CPntNLightProxy>);
    ExpectFactoryMakes("NLight-R", Spec(72, "NLight-R").Body(), 1, 72, IsForm<CPntNLightRemote>);
}

}  // namespace
