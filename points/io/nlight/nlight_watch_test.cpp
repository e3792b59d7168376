// The lighting point's watches and restore: the on and off failure and
// illegal-state windows on the point timers, the restore by mode and at the
// start, the saved state, dimming, emergency stop and over-running.
#include "points/io/nlight/nlight.h"
#include "points/io/nlight/nlight_test_fixture.h"

namespace {

using namespace nlight_test;

TEST_F(NLightTest, OnFailureWindow) {
    // Only the on-failure time is set, so the later illegal-state window has no setting to open
    // with.
    CPntNLightLocal* point = Watched(31, {.on_fail_setting = 30});
    ASSERT_NE(point, nullptr);
    point->RequestOnOff(1, 0);
    Execute(*point, 1);
    const std::vector<PostedMessage> switches = Switches();
    ASSERT_EQ(switches.size(), 1u);
    EXPECT_EQ(switches[0].Int(4), 31);
    EXPECT_EQ(switches[0].Int(8), 1);
    EXPECT_EQ(switches[0].Int(12), 255);
    EXPECT_EQ(point->GetRequestedState(), 1);
    // The identifier is kept now, because the point resets it to -1 when the timer fires.
    const int32_t timer = point->GetResponseTimerId();
    ASSERT_NE(timer, -1);
    // The circuit reported off; the response time runs out.
    point->OnTaskStatus({1, 0, 0, 0});
    // Calling OnTimer with the identifier stands in for the time running out, so the test does not
    // wait.
    point->OnTimer(timer);
    EXPECT_EQ(point->GetResponseTimerId(), -1);
    EXPECT_EQ(point->GetStatusBits() & kStatusOnFailure, kStatusOnFailure);
    EXPECT_EQ(point->GetResponseWindow(), 0);  // no illegal setting
    // A later report "on" clears it.
    point->OnTaskStatus({1, 1, 0, 0});
    EXPECT_EQ(point->GetStatusBits() & kStatusOnFailure, 0);
    EXPECT_EQ(point->GetOnOff(), 1);
    // The count rises with the "on" report; the request and the earlier "off" report did not add
    // to it.
    EXPECT_EQ(point->GetRep().run_count, 1);
    // An old request's number is dropped.
    point->RequestOnOff(0, 0);
    // One less than the current number fails the sequence check, so the switch count stays at 1.
    point->ExecOnOff(0, point->GetRequestSeq() - 1);
    EXPECT_EQ(Switches().size(), 1u);
}

TEST_F(NLightTest, OffFailureAndIllegalOffWindow) {
    CPntNLightLocal* point = Watched(32, {.off_fail_setting = 30, .illegal_off_setting = 30});
    ASSERT_NE(point, nullptr);
    // The circuit must be on first, so that it is still on when the time for going off runs out.
    point->OnTaskStatus({1, 1, 0, 0});
    point->RequestOnOff(0, 0);
    Execute(*point, 0);
    const int32_t timer = point->GetResponseTimerId();
    ASSERT_NE(timer, -1);
    point->OnTimer(timer);
    EXPECT_EQ(point->GetStatusBits() & kStatusOffFailure, kStatusOffFailure);
    // The illegal-off setting opens window 1 after the failure. The on-failure test, without such
    // a setting, ends with 0.
    EXPECT_EQ(point->GetResponseWindow(), 1);
    // It goes off, then on again by itself while off was asked for.
    point->OnTaskStatus({1, 0, 0, 0});
    // The "off" report answers the request and clears the failure, but the window stays open to
    // catch the next change.
    EXPECT_EQ(point->GetStatusBits() & (kStatusOffFailure | kStatusIllegalOff), 0);
    point->OnTaskStatus({1, 1, 0, 0});
    EXPECT_EQ(point->GetStatusBits() & kStatusIllegalOff, kStatusIllegalOff);
    // A new request closes the window and clears the bits of the other side.
    point->RequestOnOff(1, 0);
    EXPECT_EQ(point->GetResponseWindow(), 0);
    EXPECT_EQ(point->GetStatusBits() & kStatusIllegalOff, 0);
}

TEST_F(NLightTest, RestoreRequestByMode) {
    // Mode 0 follows the saved state: switch_present -1 gives request -1, and a present switch
    // gives request 1 with all four saved fields. Mode 2 asks for on and mode 3 for off, whatever
    // was saved. Modes 1, 4 and 5 leave request 0 and empty fields at the load, even with a saved
    // "on".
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
        // The Proxy form asks for its restore at the end of its load, so the request can be read
        // at once. No communication report follows that could start the point and use it up.
        NLightDef def = Def(++id, "NLight-P");
        def.digital.wat.restore_mode = c.mode;
        def.saved = c.saved;
        CPntNLightProxy* point = Filed<CPntNLightProxy>(def);
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->GetRestoreRequest(), c.request);
        EXPECT_TRUE(point->GetRestoreFields() == c.restore);
    }
}

TEST_F(NLightTest, RestoreSwitchesAtTheStartWhateverTheInterlock) {
    // Both cases restore off by mode 3 and differ in the interlock alone: with 99 one switch goes
    // out, with -1 none. No point 99 is loaded in this test.
    struct Case {
        int64_t interlock;
        size_t switches;
    } cases[] = {{99, 1}, {-1, 0}};
    int32_t id = 50;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interlock);
        NLightDef def = Def(++id);
        def.digital.wat.restore_mode = 3;  // restore off
        def.digital.wat.interlock_point = c.interlock;
        // Switches of the first case remain in the channel, so the second case needs its own
        // starting count.
        const size_t before = Switches().size();
        // The enable flag is set in the constructor, before the load makes the restore request.
        CRestoringNLight* point = Filed<CRestoringNLight>(def);
        ASSERT_NE(point, nullptr);
        point->StartRun();         // the run awaits its data
        point->SetCommFailure(0);  // and 2 starts the point
        EXPECT_EQ(point->GetRunState(), RunState::kRunning);
        // The request is used up at the start in both cases, also where no switch was sent.
        EXPECT_EQ(point->GetRestoreRequest(), 0);
        EXPECT_EQ(Switches().size(), before + c.switches);
        if (c.switches != 0) {
            // The sent switch is an "off", as mode 3 asks, and the restore leaves the interlock
            // setting as it was.
            EXPECT_EQ(Switches().back().Int(8), 0);
            EXPECT_EQ(point->GetWat().interlock_point, 99);
        }
    }
}

TEST_F(NLightTest, RestoreStateAndSavedState) {
    NLightDef def = Def(60);
    def.dimmable = 0;
    // Mode 1 asks for nothing at the load, so the request seen at the end comes from
    // SetRestoreState.
    def.digital.wat.restore_mode = 1;
    CPntNLightLocal* point = Filed(def);
    ASSERT_NE(point, nullptr);
    point->StoreRestoreState();
    // The loaded state had 0 here; storing before any report replaces it with -1, which mode 0
    // turns into restore request -1.
    EXPECT_EQ(point->GetSavedState().switch_present, -1);  // nothing reported yet
    point->OnTaskStatus({1, 1, 1, 70});
    point->StoreRestoreState();
    // The report carried the value 70, but the point is not dimmable, so both value fields are
    // stored as 0.
    EXPECT_TRUE(point->GetSavedState() == (NLightState_t{1, 1, 0, 0}));
    point->SetRestoreState(1);
    EXPECT_EQ(point->GetRestoreRequest(), 1);
    EXPECT_TRUE(point->GetRestoreFields() == (NLightState_t{1, 1, 0, 0}));
}

TEST_F(NLightTest, Dimming) {
    NLightDef def = Def(61);
    // The default address would be the identifier 61, outside 257..272. The add request would then
    // be refused and its printed line would fail Filed.
    def.digital.pcom.port_no = 261;
    def.dimmable = 1;
    CPntNLightLocal* point = Filed(def);
    ASSERT_NE(point, nullptr);
    point->SetCommFailure(0);
    // A report with a value and no switch state is enough to mark the status as received.
    point->OnTaskStatus({0, 0, 1, 55});
    EXPECT_EQ(point->GetDimmingValue(), 55);
    EXPECT_EQ(point->GetStatusReceived(), 1);
    point->StoreRestoreState();
    // No switch state was reported, yet the state is saved as a present "off" beside the value 55.
    EXPECT_TRUE(point->GetSavedState() == (NLightState_t{1, 0, 1, 55}));
    point->OnRequest({0, 0, 1, 80}, 0);
    const std::vector<PostedMessage> posted = Posted(TaskChannel::kOperation);
    ASSERT_EQ(posted.size(), 1u);
    // A value request has kind 5 and carries the value at offset 8, where an on/off request of
    // kind 0 carries its state.
    EXPECT_EQ(posted[0].Int(0), 5);
    EXPECT_EQ(posted[0].Int(4), 61);
    EXPECT_EQ(posted[0].Int(8), 80);
    // The Local drive hands the value to no switch request (on/off 2).
    point->DriveValue(80);
    EXPECT_TRUE(Switches().empty());
    // A point that is not dimmable takes no value.
    CPntNLightLocal* plain = Watched(62, {});
    ASSERT_NE(plain, nullptr);
    plain->OnTaskStatus({0, 0, 1, 30});
    plain->RequestValue(30);
    EXPECT_EQ(plain->GetDimmingValue(), 0);
    // The count is still the 1 from the dimmable point, so RequestValue on the plain point posted
    // nothing.
    EXPECT_EQ(Posted(TaskChannel::kOperation).size(), 1u);
}

TEST_F(NLightTest, EmergencyStopHoldsTheCircuitOff) {
    CPntNLightLocal* point = Watched(63, {});
    ASSERT_NE(point, nullptr);
    point->OnEmgStop(1);
    // The first "off" request is posted at once, without waiting for the retry timer.
    EXPECT_EQ(Posted(TaskChannel::kOperation).size(), 1u);
    const int32_t timer = point->GetStopRetryTimerId();
    ASSERT_NE(timer, -1);
    point->OnTimer(timer);
    EXPECT_EQ(Posted(TaskChannel::kOperation).size(), 2u);
    // The retry timer keeps its identifier after firing, unlike the response timer, so the "off"
    // is repeated until the stop ends.
    EXPECT_EQ(point->GetStopRetryTimerId(), timer);
    point->OnEmgStop(0);
    EXPECT_EQ(point->GetStopRetryTimerId(), -1);
    // Lock 1 returns 1 and lock 2 returns 0. The end of the stop and these two calls together add
    // one request, from 2 to 3.
    EXPECT_EQ(point->SetOperationLock(1), 1);
    EXPECT_EQ(point->SetOperationLock(2), 0);
    EXPECT_EQ(Posted(TaskChannel::kOperation).size(), 3u);
}

TEST_F(NLightTest, OverRunningWatch) {
    NLightDef def = Def(64);
    // The second argument 1 is read back below as the alarm setting for over-running.
    def.digital.lim = LimSection(60, 1);
    CPntNLightLocal* point = Filed(def);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetAlarmSetting(kStatusOverRunning), 1);
    point->SetCommFailure(0);
    point->OnTaskStatus({1, 1, 0, 0});
    // The timer identifier is read after the "on" report, since it is running that the watch
    // measures.
    point->OnTimer(point->GetOverRunTimerId());
    EXPECT_EQ(point->GetStatusBits() & kStatusOverRunning, kStatusOverRunning);
    // An "off" report is enough to clear the over-running bit; no new request is needed.
    point->OnTaskStatus({1, 0, 0, 0});
    EXPECT_EQ(point->GetStatusBits() & kStatusOverRunning, 0);
}

}  // namespace
