// The computed digital point: its three records and round trips, the
// identifier shared with another form, the registration with the computed-point task, the on/off
// counting, the Proxy link, the Remote form and the management-point
// element (the evaluation in pseudo_di_evaluate_test.cpp).
#include "points/io/pseudo_di/pseudo_di.h"

#include "points/io/pseudo_di/pseudo_di_test_fixture.h"

namespace {

using namespace pseudo_di_test;

// Each form is loaded through its own tag, and the record it saves must equal the framed text it
// was read from, so a value lost or moved on either side of the round trip shows here.
TEST_F(PseudoDiTest, EachFormLoadsRegistersAndSavesTheRecordItRead) {
    PseudoDiDef with_trend = Def(1);
    with_trend.digital.pcom.trend = 1;
    with_trend.digital.index = 3;
    with_trend.source_setting = kPseudoDiPulseSource;
    with_trend.rate = 90.5;
    PseudoDiDef proxy = Def(2, "PseudoDi-P");
    proxy.source_setting = kPseudoDiStoreSource;
    PseudoDiDef remote = Def(3, "PseudoDi-R");
    remote.source_setting = kPseudoDiStoreSource;
    // The order of this list matters below: the points get the identifiers 1, 2 and 3 in turn, and
    // the registration messages are checked in the order of loading.
    for (const PseudoDiDef& def : {with_trend, proxy, remote}) {
        const std::string& tag = def.digital.tag;
        SCOPED_TRACE(tag);
        CPntPseudoDi* point =
            FiledFormOf<CPntPseudoDi, CPntPseudoDiLocal, CPntPseudoDiProxy, CPntPseudoDiRemote>(
                tag, def.Body(), 1);
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->GetType(), 25);
        EXPECT_EQ(manager_->FindPointById(def.digital.pcom.id), point);
        EXPECT_EQ(SavedRecord(*point), Framed(tag, def.Body()));
    }
    // The downcast relies on the loop above, which has already asserted that identifier 1 is filed
    // as a computed digital point.
    auto* local = static_cast<CPntPseudoDi*>(manager_->FindPointById(1));
    EXPECT_EQ(local->GetRunState(), RunState::kDataBeforeStart);
    EXPECT_EQ(local->GetState(), 0);
    EXPECT_FLOAT_EQ(local->GetValues().rate, 90.5f);
    EXPECT_EQ(static_cast<CPntPseudoDi*>(manager_->FindPointById(2))->GetState(), 2);
    EXPECT_EQ(static_cast<CPntPseudoDi*>(manager_->FindPointById(3))->GetRunState(),
              RunState::kRunning);
    // The Local and Remote forms register with the computed-point task; the
    // Proxy does not.
    const std::vector<PostedMessage> posted = Posted(TaskChannel::kComputed);
    ASSERT_EQ(posted.size(), 2u);
    // A message is two 4-byte integers. The one at offset 0 is 1 for the pulse-source point 1 and
    // 0 for the store-source point 3; the one at offset 4 is the point's identifier.
    EXPECT_EQ(posted[0].Size(), 8);
    EXPECT_EQ(posted[0].Int(0), 1);
    EXPECT_EQ(posted[0].Int(4), 1);
    EXPECT_EQ(posted[1].Int(0), 0);
    EXPECT_EQ(posted[1].Int(4), 3);
}

// Def leaves the source setting at 0, which names neither a pulse source nor the store. The store
// is set only after the load, and its empty list of questions shows that Evaluate returns without
// a lookup; the communication state stays untouched as well.
TEST_F(PseudoDiTest, NoSourceNoRegistrationAndNoEvaluation) {
    CPntPseudoDiLocal* point = Filed(Def(4));
    ASSERT_NE(point, nullptr);
    EXPECT_TRUE(Posted(TaskChannel::kComputed).empty());
    CFakeStore store;
    point->Evaluate();
    EXPECT_TRUE(store.asked.empty());
    EXPECT_EQ(point->GetCommState(), CommState::kNeverReported);
    // Without the task a pulse-source point still loads.
    channels_.Remove(TaskChannel::kComputed);
    // With the channel removed the registration has nowhere to go, and the load must succeed all
    // the same.
    PseudoDiDef def = Def(5);
    def.source_setting = kPseudoDiPulseSource;
    EXPECT_NE(Filed(def), nullptr);
}

// Identifier 10 stays with the first Local point while all three forms try to take it, its own
// form included. Each must fail at the manager and print the same line whatever its tag.
TEST_F(PseudoDiTest, AnIdentifierOfAnotherFormIsRefused) {
    ASSERT_NE(Filed(Def(10)), nullptr);
    for (const char* tag : {"PseudoDi", "PseudoDi-P", "PseudoDi-R"}) {
        ExpectRefusedTwin<CPntPseudoDi, CPntPseudoDiLocal, CPntPseudoDiProxy, CPntPseudoDiRemote>(
            tag, Def(10, tag).Body(), "Could Not Add to Manager Pseudo Di\n");
    }
}

// One point goes through a full cycle: on, over-running, off. The steps build on each other, so
// the state left by one call is the starting point of the next.
TEST_F(PseudoDiTest, OnOffCountsAndWatchesOverRunning) {
    PseudoDiDef def = Def(81);
    def.digital.lim = LimSection(30, 1);
    CPntPseudoDiLocal* point = Filed(def);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetAlarmSetting(kStatusOverRunning), 1);
    point->OnCommValue(CommState::kNormal);
    point->SetOnOff(1);
    EXPECT_EQ(point->GetOnOff(), 1);
    EXPECT_EQ(point->GetRep().run_count, 1);
    // The switch to on starts the over-run timer, and -1 would mean none is running. The test
    // fires the timer by hand, so it need not wait for the limit to pass.
    const int32_t timer = point->GetOverRunTimerId();
    EXPECT_NE(timer, -1);
    point->OnTimer(timer);
    EXPECT_EQ(point->GetStatusBits() & kStatusOverRunning, kStatusOverRunning);
    point->SetOnOff(5);  // anything but 1 is off
    EXPECT_EQ(point->GetState(), 0);
    // Switching off also takes back the over-running status that the timer had set.
    EXPECT_EQ(point->GetStatusBits() & kStatusOverRunning, 0);
    // The point is off here, yet the 60 are added: AddRunTime itself does not look at the state.
    point->AddRunTime(60);
    EXPECT_EQ(point->GetRunTime(), 60);
    // A request for on leaves the state at 0, unlike SetOnOff, which changes it directly.
    point->RequestOnOff(1, 0);
    EXPECT_EQ(point->GetState(), 0);
}

// The Proxy waits for data after its start and runs only once the remote state has come and the
// unit link is back. Its on/off value then comes from the sub-unit, and a lost link turns it into
// 2, whatever was last reported.
TEST_F(PseudoDiTest, ProxyFollowsTheLinkAndTheSubUnitsOnOff) {
    CPntPseudoDiProxy* point = Filed<CPntPseudoDiProxy>(Def(82, "PseudoDi-P"));
    ASSERT_NE(point, nullptr);
    point->StartRun();
    EXPECT_EQ(point->GetRunState(), RunState::kAwaitingData);
    point->OnRemoteState(1);
    point->OnUnitLinkRestored();
    EXPECT_EQ(point->GetCommState(), CommState::kNormal);
    EXPECT_EQ(point->GetRunState(), RunState::kRunning);
    point->OnRemoteOnOff(1);
    EXPECT_EQ(point->GetOnOff(), 1);
    point->OnUnitLinkLost(3, 0);
    EXPECT_EQ(point->GetOnOff(), 2);
}

// Before communication is normal the on/off value reads 2; after that it is worked out from the
// stored state.
TEST_F(PseudoDiTest, RemoteStoresWhatItIsTold) {
    CPntPseudoDiRemote* point = Filed<CPntPseudoDiRemote>(Def(83, "PseudoDi-R"));
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetOnOff(), 2);
    point->OnCommValue(CommState::kNormal);
    EXPECT_EQ(point->GetOnOff(), 0);
    point->SetOnOff(1);
    EXPECT_EQ(point->GetOnOff(), 1);
    EXPECT_EQ(point->GetReportedOnOff(), 1);
    // The state is kept as given, but only 1 counts as on: state 3 is stored as 3 and reads as
    // off.
    point->SetOnOff(3);
    EXPECT_EQ(point->GetState(), 3);
    EXPECT_EQ(point->GetOnOff(), 0);
    // The Remote form ignores added run time, where the Local form would count it.
    point->AddRunTime(60);
    EXPECT_EQ(point->GetRep().run_time, 0);
}

TEST_F(PseudoDiTest, ManagementPointElementHasTheFixedPortTypeAndTheVistraAddress) {
    PseudoDiDef def = Def(93);
    // The port type is set to 4 so that the 07 expected below cannot come from the record.
    def.digital.pcom.port_type = 4;
    def.vistra = 17;
    CPntPseudoDiLocal* point = Filed(def);
    ASSERT_NE(point, nullptr);
    const std::string xml = MgmtPointXml(*point);
    EXPECT_NE(xml.find("<port-type>07</port-type>\r\n"), std::string::npos) << xml;
    const std::string tail =
        "<mgmtpt-subtype>0</mgmtpt-subtype>\r\n<vistra-addr>17</vistra-addr>\r\n"
        "</management-point>\r\n";
    // The length is checked first because the subtraction below is unsigned and would wrap on a
    // shorter text.
    ASSERT_GE(xml.size(), tail.size());
    EXPECT_EQ(xml.substr(xml.size() - tail.size()), tail);
}

}  // namespace
