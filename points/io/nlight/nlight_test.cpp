// The lighting point: its three records and round trips (a lighting record
// loads although the lighting task is absent), the identifier shared with
// another form, the add-point request, the on/off request, the communication reports and the
// Proxy and Remote forms (the watches and the restore in
// nlight_watch_test.cpp).
#include "points/io/nlight/nlight.h"

#include "points/io/nlight/nlight_test_fixture.h"

namespace {

using namespace nlight_test;

TEST_F(NLightTest, EachFormLoadsRegistersAndSavesTheRecordItRead) {
    NLightDef with_trend = Def(1);
    // With the trend flag set the record carries its trend part as well, so the first case covers
    // the longest layout.
    with_trend.digital.pcom.trend = 1;
    with_trend.digital.index = 2;
    with_trend.saved = {1, 1, 1, 80};
    NLightDef dimmable = Def(260, "NLight-P");
    dimmable.dimmable = 1;
    for (const NLightDef& def : {with_trend, dimmable, Def(3, "NLight-R")}) {
        const std::string& tag = def.digital.tag;
        SCOPED_TRACE(tag);
        CPntNLight* point =
            FiledFormOf<CPntNLight, CPntNLightLocal, CPntNLightProxy, CPntNLightRemote>(
                tag, def.Body(), 1);
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->GetType(), 10);
        EXPECT_EQ(point->IsOnOffControl(), 1);
        EXPECT_EQ(manager_->FindPointById(def.digital.pcom.id), point);
        // What is saved must equal the framed input text, so a step read but not written, or
        // written in another order, fails here.
        EXPECT_EQ(SavedRecord(*point), Framed(tag, def.Body()));
    }
    // Point 1 is not dimmable, yet loading keeps its saved value 80. The value is dropped later,
    // when StoreRestoreState takes a new state.
    EXPECT_TRUE(static_cast<CPntNLight*>(manager_->FindPointById(1))->GetSavedState() ==
                (NLightState_t{1, 1, 1, 80}));
    // The Remote form is already running after the load, before any communication report.
    EXPECT_EQ(static_cast<CPntNLight*>(manager_->FindPointById(3))->GetRunState(),
              RunState::kRunning);
    // The Local and Remote forms register their address; the Proxy does not.
    const std::vector<PostedMessage> posted = Posted(TaskChannel::kLighting);
    // Two messages for three points: the messages follow the load order, so index 0 is the Local
    // point 1 and index 1 the Remote point 3.
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].Size(), 16);
    EXPECT_EQ(posted[0].Int(0), 3);
    EXPECT_EQ(posted[0].Int(4), 1);
    EXPECT_EQ(posted[0].Int(8), 0);
    // Def uses the identifier as the address too, so both places hold 1 here.
    EXPECT_EQ(posted[0].Int(12), 1);
    EXPECT_EQ(posted[1].Int(4), 3);
}

TEST_F(NLightTest, ARecordLoadsWithoutTheLightingTask) {
    // The channel must go before the loads, because the add request looks for the task while the
    // point loads.
    channels_.Remove(TaskChannel::kLighting);
    struct Case {
        const char* tag;
        int32_t id;
        int32_t zor_no;
    } cases[] = {{"NLight", 4, 0}, {"NLight-P", 5, 0}, {"NLight-R", 6, 1}};
    for (const Case& c : cases) {
        const FactoryLoad loaded = ThroughFactory(Framed(c.tag, Def(c.id, c.tag).Body()), c.zor_no);
        EXPECT_EQ(loaded.code, 0) << c.tag;
        // An absent task counts as accepted in ReqAddPoint, so no refusal line is printed.
        EXPECT_EQ(loaded.out, "") << c.tag;
    }
    EXPECT_TRUE(Posted(TaskChannel::kLighting).empty());
    // Without the task an execution sends nothing and commands nothing.
    auto* point = static_cast<CPntNLight*>(manager_->FindPointById(4));
    ASSERT_NE(point, nullptr);
    // The point is made to communicate first, so that the missing task is what keeps the switch
    // from going out.
    point->SetCommFailure(0);
    point->RequestOnOff(1, 0);
    Execute(*point, 1);
    // The requested state stays 2: the execution leaves no command behind when there is no task to
    // take it.
    EXPECT_EQ(point->GetRequestedState(), 2);
}

TEST_F(NLightTest, DimmableIsOneOnlyWhenTheRecordSaysOne) {
    NLightDef def = Def(7);
    // 2 is neither of the two plain settings, so it shows that a nonzero value other than 1 counts
    // as not dimmable.
    def.dimmable = 2;
    CPntNLightLocal* point = Filed(def);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetDimmable(), 0);
    NLightDef saved = def;
    saved.dimmable = 0;
    // The record does not round-trip here: 2 is read, 0 is kept and 0 is written.
    EXPECT_EQ(SavedRecord(*point), Framed("NLight", saved.Body()));
}

TEST_F(NLightTest, AnIdentifierOfAnotherFormIsRefused) {
    // The Local point filed here holds identifier 10 for the whole loop, so each later form meets
    // a taken identifier.
    ASSERT_NE(Filed(Def(10)), nullptr);
    // The Remote's line names plain NLight, as its text in kRemoteTexts does.
    for (const auto& [tag, line] : {std::pair{"NLight", "Could not Add to Manager NLight\n"},
                                    {"NLight-P", "Could not Add to Manager NLight-P\n"},
                                    {"NLight-R", "Could not Add to Manager NLight\n"}}) {
        ExpectRefusedTwin<CPntNLight, CPntNLightLocal, CPntNLightProxy, CPntNLightRemote>(
            tag, Def(10, tag).Body(), line);
    }
}

TEST_F(NLightTest, AddPointRequestByAddress) {
    // The cases sit on and just past the limits: 257 and 272 pass as dimmable and 273 does not;
    // 399 passes as plain and 400 does not. 300 changes from refused to accepted with the dimmable
    // flag alone.
    struct Case {
        int32_t address;
        int64_t dimmable;
        bool accepted;
    } cases[] = {{300, 1, false}, {300, 0, true}, {257, 1, true}, {272, 1, true},
                 {273, 1, false}, {399, 0, true}, {400, 0, false}};
    int32_t id = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        NLightDef def = Def(++id);
        def.digital.pcom.port_no = c.address;
        def.digital.pcom.concent = id;
        def.dimmable = c.dimmable;
        // Messages pile up over the loop, so each case compares with the count before its own
        // load.
        const size_t before = Posted(TaskChannel::kLighting).size();
        // Load is called directly because Filed expects empty output, and the refused cases print
        // a line.
        Loaded<CPntNLightLocal> loaded = Load<CPntNLightLocal>(def.Body());
        EXPECT_TRUE(loaded.ok);  // a refused request does not fail the load
        EXPECT_EQ(loaded.out, c.accepted ? "" : "Could not Add to Task NLight\n");
        EXPECT_EQ(Posted(TaskChannel::kLighting).size(), before + (c.accepted ? 1 : 0));
    }
}

TEST_F(NLightTest, OnOffRequestPostsTheOperationRequest) {
    CPntNLightLocal* point = Watched(30, {});
    ASSERT_NE(point, nullptr);
    // The code 7 is passed on unchanged and is found again at offset 12.
    point->RequestOnOff(1, 7);
    std::vector<PostedMessage> posted = Posted(TaskChannel::kOperation);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].Int(0), 0);
    EXPECT_EQ(posted[0].Int(4), 30);
    EXPECT_EQ(posted[0].Int(8), 1);
    EXPECT_EQ(posted[0].Int(12), 7);
    // The request carries its sequence number, which the execution must give back; an outdated
    // number is dropped there.
    EXPECT_EQ(posted[0].Int(16), point->GetRequestSeq());
    EXPECT_EQ(posted[0].Byte(24), 255);
    EXPECT_EQ(posted[0].Byte(32), 1);
    // Refused: an "on" under an emergency stop or the operation lock, any
    // request with an error code.
    point->SetEmgStopTarget(3, 1);
    point->SetEmgStopActive(3, 1);
    ASSERT_TRUE(point->IsEmgStopActive());
    // The count is taken once the stop is active, so anything posted by setting the stop stays out
    // of the comparison.
    size_t before = Posted(TaskChannel::kOperation).size();
    point->RequestOnOff(1, 0);
    EXPECT_EQ(Posted(TaskChannel::kOperation).size(), before);
    point->SetEmgStopActive(3, 0);
    point->SetErrorCode(5);
    // An "off" is not held back by an emergency stop, so the refusal comes from the error code.
    // The earlier count still holds, which shows that lifting the stop posted nothing either.
    point->RequestOnOff(0, 0);
    EXPECT_EQ(Posted(TaskChannel::kOperation).size(), before);
    // The request through OnRequest takes "on" only for 1.
    point->SetErrorCode(0);
    // The "on" field of 3 is posted as 0, and the second argument 2 arrives as the code.
    point->OnRequest({1, 3, 0, 0}, 2);
    posted = Posted(TaskChannel::kOperation);
    EXPECT_EQ(posted.back().Int(8), 0);
    EXPECT_EQ(posted.back().Int(12), 2);
}

TEST_F(NLightTest, CommunicationFailureReports) {
    CPntNLightLocal* point = Filed(Def(65));
    ASSERT_NE(point, nullptr);
    point->ReportCommFailure(0);  // a flag of 0 is not reported on
    EXPECT_EQ(point->GetCommState(), CommState::kNeverReported);
    // Any nonzero flag would do; 3 shows that the test is not for 1.
    point->ReportCommFailure(3);
    EXPECT_EQ(point->GetCommState(), CommState::kLost);
    // 2 stands for neither on nor off while communication is lost.
    EXPECT_EQ(point->GetOnOff(), 2);
    point->SetCommFailure(0);
    EXPECT_EQ(point->GetCommState(), CommState::kNormal);
    // Communication is back but StartRun was not called, so the point holds its data and waits.
    // With StartRun first, the same report leads to kRunning.
    EXPECT_EQ(point->GetRunState(), RunState::kDataBeforeStart);
}

TEST_F(NLightTest, ProxyAsksTheSubUnit) {
    NLightDef def = Def(266, "NLight-P");
    def.dimmable = 1;
    CPntNLightProxy* point = Filed<CPntNLightProxy>(def);
    ASSERT_NE(point, nullptr);
    // The sub unit's state alone does not change the communication state while the link has not
    // been restored; the restored link then brings it to normal.
    point->OnRemoteState(1);
    EXPECT_EQ(point->GetCommState(), CommState::kNeverReported);
    point->OnUnitLinkRestored();
    EXPECT_EQ(point->GetCommState(), CommState::kNormal);
    point->RequestOnOff(1, 0);
    Execute(*point, 1);
    std::vector<PostedMessage> posted = Posted(TaskChannel::kProxyRequest);
    ASSERT_EQ(posted.size(), 1u);
    // Unit 2 is the mira_no that Def gives to a Proxy point.
    EXPECT_EQ(posted[0].unit, 2);
    EXPECT_EQ(posted[0].Int(4), 101);
    EXPECT_EQ(posted[0].Int(8), 266);
    EXPECT_EQ(posted[0].Int(16), 1);
    // The Proxy stores the commanded state itself right after posting, without waiting for the sub
    // unit.
    EXPECT_EQ(point->GetRequestedState(), 1);
    // The value goes straight to the sub unit, with no operation request first. It needs an
    // operable point and the dimmable flag set above.
    point->DriveValue(42);
    posted = Posted(TaskChannel::kProxyRequest);
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[1].Int(4), 12005);
    EXPECT_EQ(posted[1].Int(16), 42);
    // Nothing reached the lighting channel: both executions went out as proxy requests.
    EXPECT_TRUE(Switches().empty());
    point->OnEmgStop(1);
    // A stop sets the commanded state to 0 and its end sets it to 2, not back to the earlier 1.
    EXPECT_EQ(point->GetRequestedState(), 0);
    point->OnEmgStop(0);
    EXPECT_EQ(point->GetRequestedState(), 2);
    point->OnRemoteState(0);
    EXPECT_EQ(point->GetCommState(), CommState::kLost);
    point->OnRemoteState(1);
    EXPECT_EQ(point->GetCommState(), CommState::kNormal);
    // The lost unit is the point's own unit 2, and the flag 0 passed here is what GetLinkFlag
    // returns.
    point->OnUnitLinkLost(2, 0);
    EXPECT_EQ(point->GetLinkFlag(), 0);
    EXPECT_EQ(point->GetCommState(), CommState::kLost);
}

TEST_F(NLightTest, RemoteSwitchesThroughItsTaskAndStoresReports) {
    CPntNLightRemote* point = Filed<CPntNLightRemote>(Def(67, "NLight-R"));
    ASSERT_NE(point, nullptr);
    point->SetCommFailure(0);
    EXPECT_EQ(point->GetCommState(), CommState::kNormal);
    // The request just posts an operation request; the switch goes out when Execute gives back its
    // sequence number.
    point->RequestOnOff(1, 0);
    Execute(*point, 1);
    ASSERT_EQ(Switches().size(), 1u);
    // The address 67 was registered during the load; without that ReqSwitch would drop the
    // request.
    EXPECT_EQ(Switches()[0].Int(4), 67);
    // The fields are switch present, on, value present and dimming value, so this report says "on"
    // and carries no value.
    point->OnTaskStatus({1, 1, 0, 0});
    EXPECT_EQ(point->GetOnOff(), 1);
    EXPECT_EQ(point->GetRep().run_count, 0);  // the Remote keeps no run counting
    // AddRunTime on the Remote takes the lock and leaves the 30 seconds uncounted.
    point->AddRunTime(30);
    EXPECT_EQ(point->GetRep().run_time, 0);
    point->OnEmgStop(1);
    // The stop starts a retry timer on the Remote as on the Local form; -1 means that no timer is
    // set.
    EXPECT_NE(point->GetStopRetryTimerId(), -1);
}

}  // namespace
