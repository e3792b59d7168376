// The ventilator's commands through capturing port drivers and task
// channels: the ventilator-style on/off with its operation-lock refusal,
// the ventilation setting's frames and stores in each form, the variant's
// fan-step frame, the operation's request stage and the start with the
// pending restore.
#include <vector>

#include "points/core/requests/op_requests.h"
#include "points/core/requests/proxy_messages.h"
#include "points/network/vent/vent_test_support.h"

namespace {

using namespace vent_test;

class VentControlTest : public VentTest {
protected:
    void SetUp() override {
        VentTest::SetUp();
        AddPort();
    }

    // Selects by the int at offset 0 of each message, which holds the request kind, and keeps the
    // posting order, so that a test can count the requests of one kind and index them.
    std::vector<PostedMessage> Requests(int32_t kind) const {
        std::vector<PostedMessage> found;
        for (const PostedMessage& m : Posted(TaskChannel::kOperation)) {
            if (m.Int(0) == kind) {
                found.push_back(m);
            }
        }
        return found;
    }

    // The header of a frame of the unit at kAddress + id.
    static std::vector<uint8_t> Header(size_t length, uint8_t byte4, uint8_t command, int32_t id) {
        // Whatever a test does not set stays 0, so comparing the whole frame also proves that the
        // unit filled no other byte.
        std::vector<uint8_t> frame(length, 0);
        frame[0] = 0xA5;
        frame[1] = 4;
        frame[2] = static_cast<uint8_t>(kAddress + id);
        frame[3] = 0x14;
        // In each call here this is the frame length minus 5: 0x16 (22) for 27 bytes, 3 for 8, 5
        // for 10 and 0x11 (17) for 22.
        frame[4] = byte4;
        frame[5] = command;
        return frame;
    }
};

TEST_F(VentControlTest, OnOffRequestThenExecuteSendsTheUnitFrame) {
    TestVentLocal* unit = RunningVent<TestVentLocal>(1);
    unit->RequestOnOff(1, 0);
    const auto requests = Requests(kOpReqOnOffKind);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Int(8), 1);
    // The execution gets the sequence number that the request carried at offset 16. Tests that
    // skip the request stage take it from GetRequestSeq() instead.
    const int32_t sequence = requests[0].Int(16);
    unit->ExecOnOff(1, sequence);
    const auto frames = Frames();
    ASSERT_EQ(frames.size(), 1u);
    std::vector<uint8_t> expected = Header(27, 0x16, 0x40, 1);
    expected[6] = 0x03;   // on/off given, on
    expected[15] = 0x80;  // the RKK byte, nothing prohibited
    EXPECT_EQ(frames[0], expected);
    EXPECT_EQ(unit->GetExpectedOnOff(), 1);
}

TEST_F(VentControlTest, OperationLockOneRefusesOnButNotOff) {
    TestVentLocal* unit = RunningVent<TestVentLocal>(1);
    unit->SetOperationLockRaw(1);
    unit->RequestOnOff(1, 0);
    EXPECT_TRUE(Requests(kOpReqOnOffKind).empty());
    // The execution stage checks the lock too. It is called directly here, because the refused
    // request posted nothing that could lead to it, and with the current sequence number.
    unit->ExecOnOff(1, unit->GetRequestSeq());
    EXPECT_TRUE(Frames().empty());
    unit->RequestOnOff(0, 0);
    ASSERT_EQ(Requests(kOpReqOnOffKind).size(), 1u);
    // The lock itself requests off with source 7.
    channels_.messages.clear();
    EXPECT_EQ(unit->SetOperationLock(1), 1);
    EXPECT_EQ(unit->SetOperationLock(2), 0);
    const auto off = Requests(kOpReqOnOffKind);
    // Two calls, one request: lock 1 posts the off, while the value 2, answered with 0, adds
    // nothing.
    ASSERT_EQ(off.size(), 1u);
    EXPECT_EQ(off[0].Int(8), 0);
    EXPECT_EQ(off[0].Byte(24), 7);
}

TEST_F(VentControlTest, ARefusedFrameLeavesTheOnOffUnchanged) {
    TestVentLocal* unit = RunningVent<TestVentLocal>(1);
    drivers_.drivers[kPortNo].refuse = true;
    unit->ExecOnOff(1, unit->GetRequestSeq());
    // 2 is the value from before the call, neither 0 for off nor 1 for on. The expected state
    // follows only a frame that the driver took.
    EXPECT_EQ(unit->GetExpectedOnOff(), 2);
}

TEST_F(VentControlTest, VentSettingFramesByTheCapabilities) {
    struct Case {
        int64_t mode_caps;
        int64_t amount_caps;
        // In order: mode given, mode, amount given, amount. A value whose flag is 0 is ignored, so
        // {0, 2, 0, 2} sends no frame and stores nothing.
        XrVentSetting_t setting;
        std::vector<std::vector<uint8_t>> frames;
        // 4096 is what GetVentSetting returns for a mode or an amount that the unit has not taken
        // yet.
        int32_t mode;
        int32_t amount;
    };
    std::vector<uint8_t> mode_frame = Header(27, 0x16, 0x40, 1);
    // Byte 8 carries the mode: 0x20 for mode 2 here, 0x30 for mode 4 in the restore test below.
    mode_frame[8] = 0x20;
    mode_frame[15] = 0x80;
    // The cases with amount_caps 7 expect this 8-byte frame, with 0x90 for amount 2. The case with
    // 0x3F expects the 10-byte one, where amount 32 fills bytes 7 and 8.
    std::vector<uint8_t> short_amount = Header(8, 3, 0x41, 1);
    short_amount[7] = 0x90;
    std::vector<uint8_t> long_amount = Header(10, 5, 0x41, 1);
    long_amount[7] = 0xF0;
    long_amount[8] = 0x03;
    // Capabilities are bit masks over the values: mode 2 passes with mode_caps 7, since 7 & 2 is
    // 2, and fails with 1, since 1 & 2 is 0. In the same way amount 32 passes with 0x3F.
    const Case cases[] = {
        {7, 7, {1, 2, 1, 2}, {mode_frame, short_amount}, 2, 2},
        {7, 0x3F, {0, 0, 1, 32}, {long_amount}, 4096, 32},
        // A mode outside the capabilities sends nothing and keeps the mode,
        // the amount is still handled.
        {1, 7, {1, 2, 1, 2}, {short_amount}, 4096, 2},
        {7, 7, {0, 2, 0, 2}, {}, 4096, 4096},
    };
    int32_t id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(id);
        // Units of earlier cases stay in the manager, which refuses a second point with the same
        // ID, so each case takes the next one.
        VentDef def = Def("XrVent", 1 + id);
        def.values.mode_caps = c.mode_caps;
        def.values.amount_caps = c.amount_caps;
        // Frames() does not empty the capture, so the exact comparison below relies on RunningVent
        // leaving no frames from the start or from the case before.
        TestVentLocal* unit = RunningVent<TestVentLocal>(def);
        unit->ApplyVentSetting(c.setting);
        std::vector<std::vector<uint8_t>> frames = Frames();
        for (std::vector<uint8_t>& frame : frames) {
            frame[2] = kAddress + 1;  // each case's unit has its own address
        }
        EXPECT_EQ(frames, c.frames);
        // Both start from 0, which no case expects, so a getter that wrote nothing would be
        // noticed.
        int32_t mode = 0;
        int32_t amount = 0;
        unit->GetVentSetting(mode, amount);
        EXPECT_EQ(mode, c.mode);
        EXPECT_EQ(amount, c.amount);
        ++id;
    }
}

// Unlike the on/off, which a refused frame leaves unchanged, the setting is stored whatever the
// driver answers. The last reported pair moves with it, so both getters return 4 and 1.
TEST_F(VentControlTest, TheSettingIsKeptEvenWhenTheSendFails) {
    TestVentLocal* unit = RunningVent<TestVentLocal>(1);
    drivers_.drivers[kPortNo].refuse = true;
    unit->ApplyVentSetting(XrVentSetting_t{1, 4, 1, 1});
    int32_t mode = 0;
    int32_t amount = 0;
    unit->GetVentSetting(mode, amount);
    EXPECT_EQ(mode, 4);
    EXPECT_EQ(amount, 1);
    unit->GetLastReportedSetting(mode, amount);
    EXPECT_EQ(mode, 4);
    EXPECT_EQ(amount, 1);
}

TEST_F(VentControlTest, ProxyStoresAndForwardsRemoteSendsOnly) {
    TestVentProxy* proxy = RunningVent<TestVentProxy>(1);
    // The message carries the setting unfiltered, while the proxy's own store goes through the
    // capabilities. Hence 64 is forwarded but the stored amount stays at 4096.
    proxy->ApplyVentSetting(XrVentSetting_t{1, 2, 1, 64});
    EXPECT_TRUE(Frames().empty());
    const auto messages = Posted(TaskChannel::kProxyRequest);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Int(0), 48);
    EXPECT_EQ(messages[0].Int(4), kProxyMsgXrVentSetting);
    EXPECT_EQ(messages[0].Int(44), 64);  // the setting as given
    int32_t mode = 0;
    int32_t amount = 0;
    proxy->GetVentSetting(mode, amount);
    EXPECT_EQ(mode, 2);
    EXPECT_EQ(amount, 4096);  // 64 is outside the capabilities

    manager_->Clear();
    TestVentRemote* remote = RunningVent<TestVentRemote>(Def("XrVent-R", 2));
    // The remote form does the opposite of the proxy: it sends the mode frame and the amount frame
    // itself and stores neither value.
    remote->ApplyVentSetting(XrVentSetting_t{1, 2, 1, 2});
    EXPECT_EQ(Frames().size(), 2u);
    remote->GetVentSetting(mode, amount);
    EXPECT_EQ(mode, 4096);
    EXPECT_EQ(amount, 4096);
}

TEST_F(VentControlTest, FanStepFrameOnlyForTheVariant) {
    for (const int64_t variant : {0, 1}) {
        SCOPED_TRACE(variant);
        // Both passes use ID 1, so the unit of the first pass must go before the second can
        // register.
        manager_->Clear();
        VentDef def = Def("XrVent", 1);
        def.values.fan_step_cap = 2;
        def.values.variant = variant;
        TestVentLocal* unit = RunningVent<TestVentLocal>(def);
        XrInnerOperation_t op;
        op.fan_step_given = 1;
        op.fan_step = 2;
        unit->Operate(op, OpSource_t{});
        if (variant == 0) {
            EXPECT_TRUE(Frames().empty());
            // 255 means that no fan step was taken: without the variant flag the given step is
            // neither sent nor stored.
            EXPECT_EQ(unit->GetFanStep(), 255);
            continue;
        }
        std::vector<uint8_t> expected = Header(22, 0x11, 0x44, 1);
        // Fan step 2 appears as 0x08 in byte 16.
        expected[16] = 0x08;
        ASSERT_EQ(Frames().size(), 1u);
        EXPECT_EQ(Frames()[0], expected);
        EXPECT_EQ(unit->GetFanStep(), 2);
    }
}

TEST_F(VentControlTest, OperationRequestPostsAndRequestsTheOnOff) {
    TestVentLocal* unit = RunningVent<TestVentLocal>(1);
    XrInnerOperation_t op;
    op.on_off_given = 1;
    op.on_off = 2;  // setback, without the setback option: no on/off
    // The operation itself is posted in either case. Only the on/off request derived from it
    // depends on the option.
    unit->RequestOperation(op, OpSource_t{});
    EXPECT_EQ(Requests(kOpReqXrOperationKind).size(), 1u);
    EXPECT_TRUE(Requests(kOpReqOnOffKind).empty());
    options_.option_setback = true;
    unit->RequestOperation(op, OpSource_t{});
    const auto off = Requests(kOpReqOnOffKind);
    ASSERT_EQ(off.size(), 1u);
    // With the option set, the on/off value 2 is requested as a plain off, 0.
    EXPECT_EQ(off[0].Int(8), 0);
}

TEST_F(VentControlTest, StartWithRestoreAppliesThePendingSettingAndOperation) {
    VentDef def = Def("XrVent", 1);
    def.wat.restore_mode = 0;  // restore mode 0: the saved operation and setting
    def.ins = InSDef{.on_off = 1, .on_off_given = 1};
    // Mode given, mode 4. Restore mode 0 makes this saved setting the pending one during the load.
    def.vent_s[0] = 1;
    def.vent_s[1] = 4;
    // Load is used instead of RunningVent because the test has to prepare the state itself and
    // then watch StartRun. The poll data, normal communication, the state before the start and the
    // restore enable are therefore set by hand.
    Loaded<TestVentLocal> loaded = Load<TestVentLocal>(def.Body());
    ASSERT_TRUE(loaded.ok) << loaded.out;
    TestVentLocal* unit = loaded.point;
    uint8_t block[kXrPollBlockSize];
    MakePoll(PollDef{}, block);
    unit->Poll(block);
    unit->SetCommState(CommState::kNormal);
    unit->SetRunStateRaw(RunState::kDataBeforeStart);
    unit->SetRestoreEnableRaw(1);
    unit->StartRun();
    EXPECT_EQ(unit->GetRunState(), RunState::kRunning);
    // Loading set a restore request; 0 shows that the start used it up, so it cannot be applied
    // twice.
    EXPECT_EQ(unit->GetRestoreRequest(), 0);
    const auto frames = Frames();
    // The refresh, the mode of the setting, the operation's RKK frame and
    // the restored on.
    ASSERT_EQ(frames.size(), 4u);
    // Frame 0 is the refresh, so the mode frame is at index 1. The setting goes out before the
    // restored on, which comes last.
    EXPECT_EQ(frames[1][8], 0x30);
    EXPECT_EQ(frames[3][6], 0x03);
}

}  // namespace

namespace {

using namespace vent_test;

// Has the same port setup as VentControlTest but not its helpers for requests and headers.
class VentFormsTest : public VentTest {
protected:
    void SetUp() override {
        VentTest::SetUp();
        AddPort();
    }
};

TEST_F(VentFormsTest, ProxyForwardsTheOnOffAndFollowsItsLink) {
    TestVentProxy* proxy = RunningVent<TestVentProxy>(1);
    // No frame leaves the proxy. The on/off goes out as a message with the value at offset 16, and
    // the proxy already takes it as its expected state.
    proxy->ExecOnOff(1, proxy->GetRequestSeq());
    EXPECT_TRUE(Frames().empty());
    const auto messages = Posted(TaskChannel::kProxyRequest);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Int(4), kProxyMsgOnOff);
    EXPECT_EQ(messages[0].Int(16), 1);
    EXPECT_EQ(proxy->GetExpectedOnOff(), 1);

    proxy->SetEmgStopTarget(2, 1);
    proxy->SetEmgStopActive(2, 1);
    // The target and active flags are set before the stop is signalled. The proxy then changes its
    // own expected state from 1 to 0.
    proxy->OnEmgStop(1);
    EXPECT_EQ(proxy->GetExpectedOnOff(), 0);

    proxy->OnUnitLinkLost(proxy->GetPhysicalInfo().m_nMiraNo, 0);
    EXPECT_EQ(proxy->GetCommState(), CommState::kLost);
    proxy->OnUnitLinkRestored();
    // The state is checked only after both calls, so this test does not tell which of them brings
    // back kNormal.
    proxy->OnRemoteState(1);
    EXPECT_EQ(proxy->GetCommState(), CommState::kNormal);
}

TEST_F(VentFormsTest, RemoteSendsWhatTheMainUnitForwards) {
    TestVentRemote* remote = RunningVent<TestVentRemote>(Def("XrVent-R", 1));
    remote->RequestOnOff(1, 0);
    ASSERT_EQ(Posted(TaskChannel::kOperation).size(), 1u);
    remote->ExecOnOff(1, remote->GetRequestSeq());
    ASSERT_EQ(Frames().size(), 1u);
    EXPECT_EQ(Frames()[0][6], 0x03);
    remote->AddRunTime(60);
    // The remote form keeps no run time: the 60 just added leave its report at 0.
    EXPECT_EQ(remote->GetRep().run_time, 0);
    // The release of an emergency stop sends the frame whatever the
    // communication state.
    remote->SetCommState(CommState::kLost);
    remote->OnEmgStop(0);
    EXPECT_EQ(Frames().size(), 2u);
}

}  // namespace
