// What the indoor unit makes of the status that its port driver hands it:
// the polled block's on/off and error, the 18-byte status with the room
// value, airflow direction and fan step, the capability reports, the
// communication state with the start it triggers, the Proxy's link, and the
// status, capability and display records.
#include <cmath>

#include "points/network/codec/xr_poll_codec.h"
#include "points/network/inner/inner_test_support.h"

namespace {

using namespace inner_test;

class InnerStatusTest : public InnerTest {
protected:
    // An 18-byte status with the value in 256ths and the fan code and
    // direction of byte 16.
    static void Status18Of(float value, uint8_t fan_code, uint8_t direction, uint8_t (&block)[18],
                           uint8_t byte12 = 0) {
        std::memset(block, 0, sizeof block);
        const int32_t raw = static_cast<int32_t>(std::fabs(value) * 256.0f);
        block[12] = byte12;
        block[13] = static_cast<uint8_t>(((raw >> 16) & 1) | (value < 0 ? 0x40 : 0));
        block[14] = static_cast<uint8_t>(raw >> 8);
        block[15] = static_cast<uint8_t>(raw);
        block[16] = static_cast<uint8_t>((fan_code << 4) | direction);
    }
};

TEST_F(InnerStatusTest, PolledOnOffCountsRunsAndKeepsStatusBits) {
    TestLocal* unit = RunningUnit<TestLocal>(1);
    uint8_t block[kXrPollBlockSize];
    MakePoll(PollDef{1}, block);
    unit->Poll(block);
    EXPECT_EQ(unit->GetRep().run_count, 1);
    EXPECT_EQ(unit->GetOnOff(), 1);
    unit->Poll(block);  // no change: no second count
    EXPECT_EQ(unit->GetRep().run_count, 1);

    // While the watch flag is up, an off that nothing asked for sets bit 4.
    Wat_t wat;
    wat.illegal_on_setting = 1;
    unit->SetWatRaw(wat);
    const OpSource_t source;
    unit->ExecOnOffFrom(1, unit->GetRequestSeq(), &source);  // expected on
    unit->OnTimer(unit->GetFailureTimerId());                // the watch begins
    EXPECT_EQ(unit->GetWatchFlag(), 1);
    MakePoll(PollDef{0}, block);
    unit->Poll(block);
    EXPECT_EQ(unit->GetStatusBits() & kStatusIllegalOn, kStatusIllegalOn);
    MakePoll(PollDef{1}, block);
    unit->Poll(block);  // an on clears it
    EXPECT_EQ(unit->GetStatusBits() & kStatusIllegalOn, 0);
}

TEST_F(InnerStatusTest, AStoppingErrorBecomesTheErrorCode) {
    TestLocal* unit = RunningUnit<TestLocal>(2);
    uint8_t block[kXrPollBlockSize];
    MakePoll(PollDef{}, block);
    block[9] = 0x04;  // an error that stops the unit
    block[10] = 0x12;
    block[11] = 0x34;
    unit->Poll(block);
    const XrErrorPair_t pair = DecodeXrError(nullptr, XrPollBlock(block));
    ASSERT_EQ(pair.kind, 3);
    EXPECT_EQ(unit->GetErrorCode(), pair.code);
    MakePoll(PollDef{}, block);
    unit->Poll(block);
    EXPECT_EQ(unit->GetErrorCode(), 0);
}

TEST_F(InnerStatusTest, Status18GivesRoomValueDirectionAndFanStep) {
    TestLocal* unit = RunningUnit<TestLocal>(3);
    uint8_t block[18];
    Status18Of(25.5f, 3, 5, block);
    unit->Status18(block);
    EXPECT_EQ(unit->GetRoomValid(), 1);
    EXPECT_FLOAT_EQ(unit->GetRoomValue(), 25.5f);
    EXPECT_EQ(unit->GetDirection(), 5);
    EXPECT_EQ(unit->GetFanStep(), 1);  // capability 2, code 3
    float value = 0.0f;
    EXPECT_EQ(unit->GetValue(1, value), 1);
    EXPECT_FLOAT_EQ(value, 25.5f);
    EXPECT_EQ(unit->GetValue(2, value), 1);
    EXPECT_FLOAT_EQ(value, 26.0f);  // the set point

    // A change within 0.09 of the last record keeps the room value.
    Status18Of(25.55f, 3, 5, block);
    unit->Status18(block);
    EXPECT_FLOAT_EQ(unit->GetRoomValue(), 25.5f);

    // Byte 12 other than 0 and 16: the value stays, no longer valid.
    Status18Of(19.0f, 3, 5, block, 3);
    unit->Status18(block);
    EXPECT_EQ(unit->GetRoomValid(), 0);
    EXPECT_FLOAT_EQ(unit->GetRoomValue(), 25.5f);

    // An invalid value (byte 13 bit 7).
    Status18Of(20.0f, 0, 1, block);
    block[13] |= 0x80;
    unit->Status18(block);
    EXPECT_EQ(unit->GetRoomValid(), 0);
    EXPECT_FLOAT_EQ(unit->GetRoomValue(), 0.0f);
}

TEST_F(InnerStatusTest, CapabilityReportsSetTheFanStepCapability) {
    TestLocal* unit = RunningUnit<TestLocal>(4);
    const uint8_t reply_two_steps[8] = {0, 0, 0, 0, 0, 0, 0xA0, 0};
    unit->OnCapsReply(reply_two_steps);
    EXPECT_EQ(unit->GetFanStepCap(), 1);
    uint8_t status[kXrStatus22Size] = {};
    status[6] = 0x08;  // automatic step
    unit->Status22(status);
    EXPECT_EQ(unit->GetFanStepCap(), 101);
    unit->OnCapsReply(reply_two_steps);
    EXPECT_EQ(unit->GetFanStepCap(), 101);
    const uint8_t reply_three_steps[7] = {0, 0, 0, 0, 0, 0, 0xB0};
    unit->OnCapsReply(reply_three_steps);
    EXPECT_EQ(unit->GetFanStepCap(), 102);
    status[6] = 0;
    unit->Status22(status);
    EXPECT_EQ(unit->GetFanStepCap(), 2);
    const uint8_t reply_one_step[7] = {0, 0, 0, 0, 0, 0, 0x90};
    unit->OnCapsReply(reply_one_step);
    EXPECT_EQ(unit->GetFanStepCap(), 0);
    status[6] = 0x08;
    unit->Status22(status);
    EXPECT_EQ(unit->GetFanStepCap(), 0);
    const uint8_t too_short[6] = {};
    unit->OnCapsReply(too_short);  // no byte 6: nothing changes
    EXPECT_EQ(unit->GetFanStepCap(), 0);
}

TEST_F(InnerStatusTest, CommunicationStateByRunState) {
    AddPort();
    // A constructed unit notes its data; no frame.
    TestLocal* waiting = LoadUnit<TestLocal>(Def("XrIn", 5));
    waiting->OnCommState(CommState::kNormal);
    EXPECT_EQ(waiting->GetRunState(), RunState::kDataBeforeStart);
    EXPECT_TRUE(Frames().empty());

    // A unit awaiting its data starts with the restore: running, frame 0x50,
    // the refresh frame and the lock frame.
    TestLocal* starting = LoadUnit<TestLocal>(Def("XrIn", 6));
    starting->SetRunStateRaw(RunState::kAwaitingData);
    starting->OnCommState(CommState::kNormal);
    EXPECT_EQ(starting->GetRunState(), RunState::kRunning);
    EXPECT_EQ(starting->GetRestoreRequest(), 0);
    const auto frames = Frames();
    ASSERT_EQ(frames.size(), 3u);
    const std::vector<uint8_t> frame50 = {0xBD, 4,    kAddress + 6, 0x14, 0x05,
                                          0x50, 0x91, 0x00,         0xFF, 0x00};
    EXPECT_EQ(frames[0], frame50);
    EXPECT_EQ(frames[1][5], 0x40);
    EXPECT_EQ(frames[1][15], 0x80);  // the RKK byte: {2, 1, 1} offers nothing prohibited
    EXPECT_EQ(frames[1][18], 0);
    EXPECT_EQ(frames[2][18], 2);  // lock given, not locked

    // Any other state clears the timer extension's time.
    starting->OnCommState(CommState::kLost);
    EXPECT_EQ(starting->GetCommState(), CommState::kLost);
    EXPECT_EQ(starting->GetAutoState().te_time, 0);
}

TEST_F(InnerStatusTest, ProxyFollowsItsLinkAndTheReportedState) {
    TestProxy* unit = LoadUnit<TestProxy>(Def("XrIn-P", 7));
    unit->SetRunStateRaw(RunState::kRunning);
    unit->OnRemoteState(1);  // link still down
    EXPECT_EQ(unit->GetCommState(), CommState::kNeverReported);
    unit->OnUnitLinkRestored();  // the state reported meanwhile counts
    EXPECT_EQ(unit->GetCommState(), CommState::kNormal);
    unit->OnRemoteState(0);
    EXPECT_EQ(unit->GetCommState(), CommState::kLost);
    unit->OnRemoteState(1);
    EXPECT_EQ(unit->GetCommState(), CommState::kNormal);
    unit->OnUnitLinkLost(3, 0);  // another unit's link
    EXPECT_EQ(unit->GetCommState(), CommState::kNormal);
    unit->OnUnitLinkLost(0, 0);
    EXPECT_EQ(unit->GetCommState(), CommState::kLost);
    EXPECT_EQ(unit->GetLinkFlag(), 0);
    unit->OnUnitLinkRestored();  // the reported state is still 1
    EXPECT_EQ(unit->GetCommState(), CommState::kNormal);
    float value = 1.0f;
    EXPECT_EQ(unit->GetValue(2, value), 0);  // a Proxy gives no values
    EXPECT_FLOAT_EQ(value, 0.0f);
    // The Proxy sends no frame of its own: its refresh goes to the sub unit
    // as messages 12010 (frame 0x50) and 12006 (lock).
    EXPECT_TRUE(Frames().empty());
    const auto messages = Posted(TaskChannel::kProxyRequest);
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(messages[0].Int(4), 12010);
    EXPECT_EQ(messages[0].Int(8), 7);
    EXPECT_EQ(messages[1].Int(4), 12006);
    EXPECT_EQ(messages[1].Int(16), 0);
}

TEST_F(InnerStatusTest, StatusRecordOffersTheRkkItemsByMask) {
    AddPort();
    const struct {
        int64_t mask;
        uint8_t rkk[3];
        uint8_t offered[3];
    } cases[] = {
        {15, {0, 0, 0}, {0, 0, 0}}, {15, {1, 1, 1}, {1, 1, 1}}, {13, {1, 0, 0}, {2, 0, 0}},
        {14, {0, 0, 0}, {2, 0, 0}}, {3, {0, 0, 0}, {0, 1, 1}},  {0, {0, 0, 0}, {2, 1, 1}},
    };
    int32_t id = 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        InnerDef def = Def("XrIn", ++id);
        def.values.rkk_mask = c.mask;
        TestLocal* unit = LoadUnit<TestLocal>(def);
        unit->SetRkk(c.rkk);
        const XrInnerStatus_t record = unit->GetStatusRecord();
        for (int32_t k = 0; k < 3; ++k) {
            EXPECT_EQ(record.rkk[k], c.offered[k]) << k;
        }
    }
}

TEST_F(InnerStatusTest, NoPolledStatusReadsAsNoData) {
    TestLocal* unit = LoadUnit<TestLocal>(Def("XrIn", 30));
    const XrInnerStatus_t record = unit->GetStatusRecord();
    EXPECT_EQ(record.mode, 4096);
    EXPECT_FLOAT_EQ(record.set_point, 0.0f);
    EXPECT_EQ(unit->GetOnOff(), 2);
    EXPECT_EQ(unit->IsInhibited(), 0);
    const XrInnerSummary_t summary = unit->GetSummary();
    EXPECT_EQ(summary.mode, 4096);
    EXPECT_EQ(summary.on_off, 2);
}

TEST_F(InnerStatusTest, InhibitedUnitIsNotOperable) {
    TestLocal* unit = RunningUnit<TestLocal>(31, PollDef{1, 2, 0, 26.0f, 0x10});
    EXPECT_EQ(unit->IsInhibited(), 1);
    EXPECT_FALSE(unit->IsOperable(nullptr));
    EXPECT_EQ(unit->GetCapsRecord().inhibited, 1);
}

TEST_F(InnerStatusTest, CapabilityAndDisplayRecords) {
    answers_.xr_port_addr = 10;
    answers_.set_point_limit = true;
    AddPort();
    TestLocal* unit = RunningUnit<TestLocal>(32, PollDef{1, 2, 0, 26.0f});
    uint8_t status[kXrStatus22Size] = {};
    status[6] = 0x06;  // option 1 and direction capability
    status[7] = 5;     // step 0.5
    status[8] = 30;    // cooling 18..30
    status[9] = 18;
    status[10] = 28;  // heating 16..28
    status[11] = 16;
    status[17] = 0x0D;  // bit 0, bits 2 and 3
    unit->Status22(status);
    XrInnerCaps_t caps = unit->GetCapsRecord();
    EXPECT_EQ(caps.flags, kXrCapsStatus22Bit0 | kXrCapsEitherSide);  // value 18 is 0
    EXPECT_EQ(caps.option1, 1);
    EXPECT_FLOAT_EQ(caps.step, 0.5f);
    EXPECT_EQ(caps.direction_cap, 1);
    EXPECT_EQ(caps.fan_cap, 2);
    EXPECT_EQ(caps.rkk_mask, 0);  // this unit's address is not 4
    EXPECT_EQ(caps.limit_port, 1);
    EXPECT_EQ(caps.range[0], TempValue_t::FromInt(30));

    LimS_t limits = unit->GetLimS();
    limits.cooling_limit_on = 1;
    limits.cooling_upper.SetFloat(28.0f);
    limits.cooling_lower.SetFloat(24.0f);
    limits.heating_limit_on = 1;
    limits.heating_upper.SetFloat(10.0f);  // below the unit's lower: the pair is not taken
    limits.heating_lower.SetFloat(12.0f);
    unit->SetLimSRaw(limits);
    XrInnerDisplay_t display = unit->GetDisplayRecord();
    EXPECT_EQ(display.caps.range[0], TempValue_t::FromInt(28));
    EXPECT_EQ(display.caps.range[1], TempValue_t::FromInt(24));
    EXPECT_EQ(display.caps.range[2], TempValue_t::FromInt(28));
    EXPECT_EQ(display.caps.range[3], TempValue_t::FromInt(16));
    EXPECT_EQ(display.caps.byte33, 1);

    unit->SetCommState(CommState::kLost);  // not operable: the offers are cleared
    display = unit->GetDisplayRecord();
    EXPECT_EQ(display.caps.flags, 0);
    EXPECT_EQ(display.caps.byte33, 0);
    EXPECT_EQ(display.caps.byte34, 0);
    EXPECT_EQ(display.caps.limit_port, 0);
    EXPECT_EQ(display.caps.fan_cap, 0);
}

TEST_F(InnerStatusTest, RemoteStoresItsBlocksOnly) {
    answers_.zor_no = 1;
    TestRemote* unit = LoadUnit<TestRemote>(Def("XrIn-R", 33));
    uint8_t block[kXrPollBlockSize];
    MakePoll(PollDef{1}, block);
    unit->Poll(block);
    EXPECT_EQ(unit->GetRep().run_count, 0);
    EXPECT_EQ(unit->GetPollBlock()[6], 1);
    EXPECT_EQ(unit->GetStatusRecord().direction, 255);
    unit->OnCommState(CommState::kNormal);
    EXPECT_EQ(unit->GetCommState(), CommState::kNormal);
    EXPECT_EQ(unit->GetRunState(), RunState::kRunning);
}

}  // namespace
