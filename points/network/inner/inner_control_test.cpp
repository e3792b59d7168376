// The indoor unit's commands through capturing port drivers and task
// channels: the on/off stages, the operation's request and execute stages
// with the RKK rules, the unit and airflow frames byte for byte, the Proxy
// messages, the emergency stop, the failure timer, the set-point limits and
// the set-point shift.
#include <bit>
#include <cmath>

#include "points/core/requests/op_requests.h"
#include "points/network/inner/inner_test_support.h"

namespace {

using namespace inner_test;

constexpr int32_t kOperationAt = 8;  // the operation record in request kind 3
// The tests add item offsets to kOperationAt: 8 is the set point, 32 and 34 are the given flags of
// on/off and set point. A change in the record's layout has to be followed here.
constexpr int32_t kOperationSourceAt = 64;

// Int returns the four bytes as an integer; the bit cast reinterprets them as a float, where a
// plain conversion would change the value.
float FloatAt(const PostedMessage& m, size_t offset) {
    return std::bit_cast<float>(static_cast<uint32_t>(m.Int(offset)));
}

class InnerControlTest : public InnerTest {
protected:
    // The base fixture has to be set up first, since the port is added to what it prepares.
    void SetUp() override {
        InnerTest::SetUp();
        AddPort();
    }

    // The first integer of a message is its request kind; kind 0 is the on/off request. The result
    // holds copies in posting order, so it stays usable after the channel is cleared.
    std::vector<PostedMessage> Requests(int32_t kind) const {
        std::vector<PostedMessage> found;
        for (const PostedMessage& m : Posted(TaskChannel::kOperation)) {
            if (m.Int(0) == kind) {
                found.push_back(m);
            }
        }
        return found;
    }
};

// The request stage only posts a message, and the execute stage sends the frame. The sequence
// number carried by the message ties the two together.
TEST_F(InnerControlTest, OnOffRequestThenExecuteSendsTheUnitFrame) {
    TestLocal* unit = RunningUnit<TestLocal>(1);
    unit->RequestOnOff(1, 0);
    const auto requests = Requests(0);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Int(4), 1);
    EXPECT_EQ(requests[0].Int(8), 1);
    const int32_t sequence = requests[0].Int(16);
    EXPECT_EQ(sequence, unit->GetRequestSeq());

    // Set before the execute stage, so that the recorded execution time can be checked against it.
    ms_now_ = 5000;
    unit->ExecOnOff(1, sequence - 1);  // a stale request does nothing
    EXPECT_TRUE(Frames().empty());
    unit->ExecOnOff(1, sequence);
    const auto frames = Frames();
    ASSERT_EQ(frames.size(), 1u);
    // Byte 2 follows the unit's id, which is 1 here. Byte 6 carries the on/off: 0x03 for on, where
    // an off sends 0x02. Bytes not set below must be 0.
    std::vector<uint8_t> expected(27, 0);
    expected[0] = 0xA5;
    expected[1] = 4;
    expected[2] = kAddress + 1;
    expected[3] = 0x14;
    expected[4] = 0x16;
    expected[5] = 0x40;
    expected[6] = 0x03;
    expected[15] = 0x80;
    EXPECT_EQ(frames[0], expected);
    EXPECT_EQ(unit->GetExpectedOnOff(), 1);
    EXPECT_EQ(unit->GetAutoState().last_exec_ms, 5000);
    EXPECT_EQ(unit->GetLastOnOffCommand().value, 1);
}

// A match needs the commanded value and a time no later than 60 seconds after the command. The
// refused lookups come first and must not use up the command, or the matching one would find
// nothing.
TEST_F(InnerControlTest, AnObservedChangeIsAttributedToTheLastCommandOnce) {
    TestLocal* unit = RunningUnit<TestLocal>(26);
    const OpSource_t schedule{3, 44, 0};
    // Passing the current sequence number keeps the command from being dropped as stale.
    unit->ExecOnOffFrom(1, unit->GetRequestSeq(), &schedule);
    // An off is not the on that was commanded; a change after the opd wait
    // time (60 seconds here) is no longer the command's.
    EXPECT_EQ(unit->GetOperationSource(kNow + 10, 0), OpSource_t{});
    EXPECT_EQ(unit->GetOperationSource(kNow + 61, 1), OpSource_t{});
    EXPECT_EQ(unit->GetOperationSource(kNow + 60, 1), schedule);
    EXPECT_EQ(unit->GetOperationSource(kNow + 60, 1), OpSource_t{});  // consumed
}

// Command state is written only after the port has taken the frame. A refused send leaves the
// expected on/off at 2 and starts no failure timer, so no failure is reported for a command that
// did not go out.
TEST_F(InnerControlTest, ARefusedFrameLeavesTheExecuteWithoutEffect) {
    TestLocal* unit = RunningUnit<TestLocal>(2);
    Wat_t wat;
    // The failure timer depends on this setting; without it the second half would have no timer to
    // fire.
    wat.on_fail_setting = 1;
    unit->SetWatRaw(wat);
    drivers_.drivers[kPortNo].refuse = true;
    unit->ExecOnOff(1, unit->GetRequestSeq());
    EXPECT_EQ(unit->GetExpectedOnOff(), 2);
    EXPECT_EQ(unit->GetFailureTimerId(), -1);
    drivers_.drivers[kPortNo].refuse = false;
    unit->ExecOnOff(1, unit->GetRequestSeq());
    EXPECT_EQ(unit->GetExpectedOnOff(), 1);
    EXPECT_NE(unit->GetFailureTimerId(), -1);
    // The failure timer finds the unit still off: on failure.
    unit->OnTimer(unit->GetFailureTimerId());
    // The timer id is back to -1 afterwards, so the expired timer is not taken for a running one.
    EXPECT_EQ(unit->GetStatusBits() & kStatusOnFailure, kStatusOnFailure);
    EXPECT_EQ(unit->GetFailureTimerId(), -1);
}

// Operation lock 1 does not stop an on at either stage. The second half separates the value kept
// from the value sent: 2 is stored as given, while the frame says off.
TEST_F(InnerControlTest, TheIndoorOnOffTakesAnOnUnderLockOneAndKeepsTheGivenValue) {
    TestLocal* unit = RunningUnit<TestLocal>(27);
    unit->SetOperationLockRaw(1);
    unit->RequestOnOff(1, 0);
    ASSERT_EQ(Requests(0).size(), 1u);
    unit->ExecOnOff(1, unit->GetRequestSeq());
    ASSERT_EQ(Frames().size(), 1u);
    EXPECT_EQ(unit->GetExpectedOnOff(), 1);

    // Any request but an on counts as an off for the watch; the unit keeps
    // the value as given as its commanded on/off, and is sent an off.
    unit->SetOperationLockRaw(0);
    // Raised by hand so that its clearing can be seen. The request stage clears it, before
    // anything is executed.
    unit->SetStatusBits(kStatusOnFailure, 1);
    unit->RequestOnOff(2, 0);
    ASSERT_EQ(Requests(0).size(), 2u);
    EXPECT_EQ(Requests(0)[1].Int(8), 2);
    EXPECT_EQ(unit->GetStatusBits() & kStatusOnFailure, 0);
    unit->ExecOnOff(2, unit->GetRequestSeq());
    ASSERT_EQ(Frames().size(), 2u);
    EXPECT_EQ(Frames()[1][6], 0x02);
    EXPECT_EQ(unit->GetExpectedOnOff(), 2);
}

// Prohibited items lose their given flags, but the operation is still posted with what remains. An
// on/off that survives is also posted as a request of its own, of kind 0.
TEST_F(InnerControlTest, RequestStageAppliesTheRkkItems) {
    TestLocal* unit = RunningUnit<TestLocal>(3);
    const uint8_t on_prohibited[3] = {1, 1, 0};
    unit->SetRkk(on_prohibited);
    XrInnerOperation_t on;
    on.on_off = 1;
    on.on_off_given = 1;
    on.set_point = 22.0f;
    on.set_point_given = 1;
    const OpSource_t outside{3, 9, 0};
    unit->RequestOperation(on, outside);
    auto operations = Requests(kOpReqXrOperationKind);
    ASSERT_EQ(operations.size(), 1u);
    EXPECT_EQ(operations[0].Byte(kOperationAt + 32), 0);  // on/off lost
    EXPECT_EQ(operations[0].Byte(kOperationAt + 34), 0);  // set point prohibited
    // The source travels with the operation, so the execute stage can still tell who asked.
    EXPECT_EQ(operations[0].Byte(kOperationSourceAt), 3);
    EXPECT_TRUE(Requests(0).empty());

    channels_.messages.clear();
    // The on_off item is left at its default of 0, which makes this an off. The same RKK items
    // that drop an on let it through.
    XrInnerOperation_t off;
    off.on_off_given = 1;
    unit->RequestOperation(off, outside);
    EXPECT_EQ(Requests(kOpReqXrOperationKind)[0].Byte(kOperationAt + 32), 1);
    ASSERT_EQ(Requests(0).size(), 1u);
    EXPECT_EQ(Requests(0)[0].Int(8), 0);

    // The point's own sources (flag 1) skip the rules.
    channels_.messages.clear();
    // Same operation and same RKK items as at the start; only the source's third field differs, so
    // the surviving on/off is due to that flag.
    unit->RequestOperation(on, OpSource_t{4, 0, 1});
    EXPECT_EQ(Requests(kOpReqXrOperationKind)[0].Byte(kOperationAt + 32), 1);
}

// An operation with on/off alone sends no frame here, because on/off has its own execute stage.
// Other given items share one unit frame.
TEST_F(InnerControlTest, ExecuteStageFramesTheGivenItems) {
    TestLocal* unit = RunningUnit<TestLocal>(4);
    XrInnerOperation_t only_on_off;
    only_on_off.on_off = 1;
    only_on_off.on_off_given = 1;
    unit->Operate(only_on_off, OpSource_t{});
    EXPECT_TRUE(Frames().empty());

    XrInnerOperation_t dry;
    dry.mode = 64;
    dry.mode_given = 1;
    dry.set_point = 23.5f;
    dry.set_point_given = 1;
    unit->Operate(dry, OpSource_t{});
    // Switched between two identical operations, so the mode byte is the only thing expected to
    // change. The set point goes out both times.
    options_.dry_orderable = true;
    unit->Operate(dry, OpSource_t{});
    const auto frames = Frames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0][7], 0);     // no mode without dry orderable
    EXPECT_EQ(frames[1][7], 0x17);  // mode given, code 7
    EXPECT_EQ(frames[1][8], 0x02);
    // The step of a unit without a report counts as 1.0, and half is rounded away from zero: 23.5
    // + 0.5 truncates to 24.
    EXPECT_EQ(frames[0][11], 24);  // 23.5 on the step 1.0 of a unit without its report
    EXPECT_EQ(frames[0][12] & 0x80, 0x80);
    const XrModeCommand_t memory = unit->GetLastModeCommand();
    EXPECT_EQ(memory.mode, 64);
    EXPECT_EQ(memory.time, kNow);
}

// Byte 7 packs both airflow items. Direction 3 gives the low half 0x0B. The upper half has bit 7
// for a given fan step and the fan code in bits 4-6: 0xBB is code 3, 0xDB is code 5, and 0x8B is
// code 0 for the automatic step.
TEST_F(InnerControlTest, AirflowFrameAndFanCodes) {
    struct Case {
        int32_t capability;
        uint8_t fan_step;
        bool sent;
        uint8_t byte7;
        uint8_t kept;
    };
    const Case cases[] = {
        {2, 100, false, 0x0B, 255},  // an automatic step is not sent: the direction only
        {102, 100, true, 0x8B, 100},
        {2, 1, true, 0xBB, 1},
        {1, 1, true, 0xDB, 2},  // a two-step unit sends and keeps step 2
    };
    int32_t id = 10;
    for (const Case& c : cases) {
        // Makes a distinct number per case: capability 102 with step 100 is traced as 102100.
        SCOPED_TRACE(c.capability * 1000 + c.fan_step);
        TestLocal* unit = RunningUnit<TestLocal>(++id);
        uint8_t reply[7] = {};
        uint8_t status[kXrStatus22Size] = {};
        // The capability is put together from two reports: bit 3 of status byte 6 adds 100, and
        // byte 6 of the capability reply chooses 1 (0xA0) or 2 (0xB0).
        status[6] = c.capability > 100 ? 0x08 : 0;
        unit->Status22(status);
        reply[6] = c.capability == 1 || c.capability == 101 ? 0xA0 : 0xB0;
        unit->OnCapsReply(reply);
        ASSERT_EQ(unit->GetFanStepCap(), c.capability);
        // Drops whatever was sent so far, so that the frame counted below is the airflow frame.
        drivers_.drivers[kPortNo].requests.clear();
        XrInnerOperation_t airflow;
        airflow.direction_given = 1;
        airflow.direction = 3;
        airflow.fan_step_given = 1;
        airflow.fan_step = c.fan_step;
        unit->Operate(airflow, OpSource_t{});
        const auto frames = Frames();
        ASSERT_EQ(frames.size(), 1u);
        const std::vector<uint8_t> expected = {
            0xA5, 4, static_cast<uint8_t>(kAddress + id), 0x14, 0x03, 0x41, 0x16, c.byte7};
        EXPECT_EQ(frames[0], expected);
        EXPECT_EQ(unit->GetDirection(), 3);
        // When the step is not sent it is not stored either, and the field stays at 255. Otherwise
        // the step in effect is kept, which for a two-step unit is not the one asked for.
        EXPECT_EQ(unit->GetFanStep(), c.kept);
    }
}

// Every command must leave as a message on the proxy channel and none as a frame. The messages
// come in the order of the calls, which the indexes below rely on.
TEST_F(InnerControlTest, ProxyTurnsCommandsIntoProxyMessages) {
    TestProxy* unit = RunningUnit<TestProxy>(20);
    unit->ExecOnOff(1, unit->GetRequestSeq());
    XrInnerOperation_t op;
    op.fan_step_given = 1;
    op.fan_step = 1;
    op.mode = 4;
    op.mode_given = 1;
    unit->Operate(op, OpSource_t{});
    unit->SendLockFrame(1);
    EXPECT_TRUE(Frames().empty());
    const auto messages = Posted(TaskChannel::kProxyRequest);
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].Int(4), 101);
    EXPECT_EQ(messages[0].Int(16), 1);
    EXPECT_EQ(messages[1].Int(4), 104);
    EXPECT_EQ(messages[1].Size(), 88);
    // In this message the operation record starts at byte 32, not at byte 8 as in the operation
    // request.
    EXPECT_EQ(messages[1].Byte(32 + 44), 1);  // fan given, step 1 on a three-step unit
    EXPECT_EQ(messages[1].Byte(32 + 45), 1);
    EXPECT_EQ(messages[2].Int(4), 12006);
    EXPECT_EQ(messages[2].Int(16), 1);
    // The proxy notes the commanded on/off just as a local unit does, although it sends no frame
    // itself.
    EXPECT_EQ(unit->GetExpectedOnOff(), 1);
}

// The stop posts an off at once and starts a timer. Each expiry posts another off and starts a new
// timer under a new id, so a late call with an old id cannot cause an extra off. Ending the stop
// clears the timer.
TEST_F(InnerControlTest, EmergencyStopHoldsTheUnitOffWithDistinctTimers) {
    TestLocal* unit = RunningUnit<TestLocal>(21);
    unit->OnEmgStop(1);
    auto requests = Requests(0);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Int(8), 0);
    EXPECT_EQ(requests[0].Byte(24), kSrcEmgStop);
    const int32_t first = unit->GetEmgStopTimerId();
    EXPECT_NE(first, -1);
    unit->OnTimer(first);
    EXPECT_EQ(Requests(0).size(), 2u);
    EXPECT_NE(unit->GetEmgStopTimerId(), first);
    unit->OnTimer(first);  // the old id no longer names the timer
    EXPECT_EQ(Requests(0).size(), 2u);
    unit->OnEmgStop(0);
    EXPECT_EQ(unit->GetEmgStopTimerId(), -1);
    EXPECT_EQ(Frames().size(), 1u);  // the refresh frame
}

TEST_F(InnerControlTest, SetPointLimitsAreEnforcedAfterEachPoll) {
    answers_.xr_port_addr = 10;
    answers_.set_point_limit = true;
    // The port from SetUp was made under the earlier answers, so it is cleared and added again
    // before the unit is loaded.
    manager_->Clear();
    AddPort();
    TestLocal* unit = RunningUnit<TestLocal>(22, PollDef{1, 2, 0, 26.0f});
    LimS_t limits = unit->GetLimS();
    limits.cooling_limit_on = 1;
    limits.cooling_upper.SetFloat(28.0f);
    limits.cooling_lower.SetFloat(24.0f);
    // Stored raw, without the rounding and checks of a request, so that the poll below is what
    // first applies the limits.
    unit->SetLimSRaw(limits);
    uint8_t block[kXrPollBlockSize];
    MakePoll(PollDef{1, 2, 0, 30.0f}, block);  // cooling at 30.0
    unit->Poll(block);
    const auto operations = Requests(kOpReqXrOperationKind);
    ASSERT_EQ(operations.size(), 1u);
    // 30.0 lies above the cooling upper limit, so the poll itself asks for 28.0. The request
    // carries its own source kind, which tells the correction from a user's command.
    EXPECT_FLOAT_EQ(FloatAt(operations[0], kOperationAt + 8), 28.0f);
    EXPECT_EQ(operations[0].Byte(kOperationAt + 34), 1);
    EXPECT_EQ(operations[0].Byte(kOperationSourceAt), kSrcSetPointLimit);

    // Limits given with an operation are rounded to the unit's step.
    LimS_t asked = limits;
    asked.cooling_upper.SetFloat(27.6f);
    XrInnerOperation_t op;
    op.limits = asked;
    op.limits_given = 1;
    // Limits are taken over in the request stage; no execute call is needed before they can be
    // read back. 27.6 on step 1.0 becomes 28.0.
    unit->RequestOperation(op, OpSource_t{});
    EXPECT_EQ(unit->GetLimS().cooling_upper, TempValue_t::FromFloat(28.0f));
}

// The shift and its bounds are in hundredths: 26.0 plus 200 is 28.0, just within the upper bound
// of 2800. A shift of 9900 would give 125.0, so no set point is asked for and inner mode 1 is
// requested instead.
TEST_F(InnerControlTest, SetPointShiftUnderOperationLock) {
    TestLocal* unit = RunningUnit<TestLocal>(23, PollDef{1, 2, 0, 26.0f});  // cooling
    // The unit must be under operation lock 2 before it is shifted; the messages this produces are
    // cleared so that only the shift's remain.
    EXPECT_EQ(unit->SetOperationLock(2), 1);
    channels_.messages.clear();
    unit->ShiftSetPoint(200, 2800, 2000);
    auto operations = Requests(kOpReqXrOperationKind);
    ASSERT_EQ(operations.size(), 1u);
    EXPECT_FLOAT_EQ(FloatAt(operations[0], kOperationAt + 8), 28.0f);
    EXPECT_EQ(operations[0].Byte(kOperationSourceAt), kSrcShift);
    EXPECT_EQ(Requests(kOpReqXrInnerModeKind).back().Int(8), 0);

    channels_.messages.clear();
    unit->ShiftSetPoint(9900, 2800, 2000);
    EXPECT_TRUE(Requests(kOpReqXrOperationKind).empty());
    const auto modes = Requests(kOpReqXrInnerModeKind);
    ASSERT_EQ(modes.size(), 1u);
    EXPECT_EQ(modes[0].Int(8), 1);

    // A set point below the shifted one is raised to it in the execute stage.
    unit->ShiftSetPoint(100, 2800, 2000);
    drivers_.drivers[kPortNo].requests.clear();
    XrInnerOperation_t low = {};
    low.set_point = 22.0f;
    low.set_point_given = 1;
    unit->Operate(low, OpSource_t{});
    ASSERT_EQ(Frames().size(), 1u);
    // Shifts start from the base of 26.0 and do not add up: 26.0 plus 1.0 is 27.0, not 29.0. The
    // 22.0 asked for is below that, so the frame carries 27.
    EXPECT_EQ(Frames()[0][11], 27);
}

// Starting the unit carries out the stored restore operation and then clears the request, so that
// it is not repeated.
TEST_F(InnerControlTest, StartWithRestoreAppliesTheRestoreOperation) {
    InnerDef def = Def("XrIn", 25);
    def.wat.restore_mode = 2;  // restore on
    TestLocal* unit = LoadUnit<TestLocal>(def);
    unit->SetRestoreEnableRaw(1);
    unit->SetRunStateRaw(RunState::kDataBeforeStart);
    // Communication has to be normal before StartRun, since the frames counted below are sent
    // during the call.
    unit->SetCommState(CommState::kNormal);
    unit->StartRun();
    EXPECT_EQ(unit->GetRunState(), RunState::kRunning);
    EXPECT_EQ(unit->GetRestoreRequest(), 0);
    const auto frames = Frames();
    // Frame 0x50, the refresh and lock frames, the restore operation's frame
    // (its RKK items), then its on/off.
    ASSERT_EQ(frames.size(), 5u);
    EXPECT_EQ(frames[0][5], 0x50);
    // Value 2 in byte 18 is a lock frame with the lock given as off.
    EXPECT_EQ(frames[2][18], 2);
    // The restored items go out with on/off left blank; the on follows in a frame of its own, so
    // the unit has its settings before it runs.
    EXPECT_EQ(frames[3][6], 0);
    EXPECT_EQ(frames[4][6], 0x03);
    EXPECT_EQ(unit->GetLastOnOffCommand().source.kind, kSrcRestore);
    EXPECT_EQ(unit->GetExpectedOnOff(), 1);
}

TEST_F(InnerControlTest, ReleasingTheShiftLockGivesTheBaseSetPointBack) {
    TestLocal* unit = RunningUnit<TestLocal>(27, PollDef{1, 2, 0, 26.0f});  // cooling
    unit->SetOperationLock(2);
    unit->ShiftSetPoint(200, 2800, 2000);
    // Removes the shift's own request for 28.0, so the single operation found below is the one
    // made by the release.
    channels_.messages.clear();
    unit->ReleaseOperationLock(2);
    EXPECT_EQ(unit->GetOperationLock(), 0);
    const auto operations = Requests(kOpReqXrOperationKind);
    ASSERT_EQ(operations.size(), 1u);
    // The set point from before the shift had to be remembered, because 28.0 has been asked for
    // since. It goes back under the shift's source kind, not as a user's command.
    EXPECT_FLOAT_EQ(FloatAt(operations[0], kOperationAt + 8), 26.0f);
    EXPECT_EQ(operations[0].Byte(kOperationSourceAt), kSrcShift);
    ASSERT_FALSE(Frames().empty());
    EXPECT_EQ(Frames().back()[11], 26);  // the execute stage's frame
}

// Two records are kept apart: the stored operation is a snapshot of the reported state, while the
// restore operation collects commands. In the snapshot 255 means that no state is known, which
// differs from 0, not given.
TEST_F(InnerControlTest, StoredStateAndRestoreOperation) {
    InnerDef def = Def("XrIn", 28);
    def.wat.restore_mode = 1;
    TestLocal* unit = LoadUnit<TestLocal>(def);
    unit->StoreRestoreState();  // no polled status: no state known
    EXPECT_EQ(unit->GetStoredOperation().on_off_given, 255);
    uint8_t block[kXrPollBlockSize];
    MakePoll(PollDef{1, 1, 0, 21.0f}, block);  // heating at 21.0, on
    unit->Poll(block);
    unit->StoreRestoreState();
    const XrInnerOperation_t stored = unit->GetStoredOperation();
    EXPECT_EQ(stored.on_off_given, 1);
    EXPECT_EQ(stored.on_off, 1);
    // The poll carries mode code 1, which is stored decoded as mode 2, heating.
    EXPECT_EQ(stored.mode, 2);
    EXPECT_FLOAT_EQ(stored.set_point, 21.0f);

    XrInnerOperation_t op;
    op.mode = 4;
    op.mode_given = 1;
    op.fan_step = 2;
    op.fan_step_given = 1;
    unit->StoreRestoreOperation(op);
    const XrInnerOperation_t restore = unit->GetRestoreOperation();
    EXPECT_EQ(restore.mode_given, 1);
    EXPECT_EQ(restore.fan_step, 2);
    EXPECT_EQ(restore.on_off_given, 0);  // not given: kept as it was
    // Adds the on/off to the same restore operation, so the mode and fan step merged above stay
    // beside it. This works only because restore_mode is 1.
    unit->SetRestoreState(0);
    EXPECT_EQ(unit->GetRestoreOperation().on_off_given, 1);
    EXPECT_EQ(unit->GetRestoreOperation().on_off, 0);
    EXPECT_EQ(unit->GetRestoreRequest(), 1);
}

// The remote unit's default stages are called directly here, without RequestOperation and Operate
// in front. They post and send as a local unit does.
TEST_F(InnerControlTest, RemoteExecutesWhatTheMainUnitForwards) {
    answers_.zor_no = 1;
    TestRemote* unit = LoadUnit<TestRemote>(Def("XrIn-R", 24));
    uint8_t block[kXrPollBlockSize];
    MakePoll(PollDef{}, block);
    unit->Poll(block);
    unit->SetCommState(CommState::kNormal);
    XrInnerOperation_t op;
    op.fan_step_given = 1;
    op.fan_step = 100;
    unit->RequestOperationDefault(op);
    ASSERT_EQ(Requests(kOpReqXrOperationKind).size(), 1u);
    unit->OperateDefault(op);
    ASSERT_EQ(Frames().size(), 1u);
    // Bit 7 marks the fan step as given, and step 100 has code 0. No direction was given, so the
    // low half is 0 as well.
    EXPECT_EQ(Frames()[0][7], 0x80);  // fan code 0 without a capability check
    unit->RequestOnOff(1, 0);
    ASSERT_EQ(Requests(0).size(), 1u);
    unit->ExecOnOff(1, unit->GetRequestSeq());
    EXPECT_EQ(Frames().back()[6], 0x03);
}

}  // namespace
