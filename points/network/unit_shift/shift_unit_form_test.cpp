// What the air-handling unit and the chiller share, through both kinds:
// the on/off stages with their two policy switches, the start with the
// restore operation, the emergency stop and its timer, the answer-back
// timer, the restore storage, the alarm settings, and the Remote form's
// on/off.
#include <string>

#include "points/network/airhan/pnt_xr_airhan.h"
#include "points/network/chiller/pnt_xr_chiller.h"
#include "points/network/unit_shift/shift_unit_test_support.h"

namespace {

using namespace shift_test;

using AirLocal = Testable<CPntXrAirhanLocal>;
using AirProxy = Testable<CPntXrAirhanProxy>;
using AirRemote = Testable<CPntXrAirhanRemote>;
using ChilLocal = Testable<CPntXrChillerLocal>;

class ShiftUnitFormTest : public ShiftUnitTest {
protected:
    void SetUp() override {
        ShiftUnitTest::SetUp();
        AddPort();
    }

    static UnitDef Air(int32_t id, const std::string& tag = "XrAir") {
        UnitDef def = BaseDef(tag, id);
        def.values = AirhanValuesDef{}.InOrder();
        def.table_name = "AirhanT";
        def.table = AirhanTableDef{.set_point_enable = 1}.InOrder();
        return def;
    }
    static UnitDef Chil(int32_t id, int64_t lock_enable) {
        UnitDef def = BaseDef("XrChil", id);
        def.values = ChillerValuesDef{}.InOrder();
        def.table_name = "ChillerT";
        def.table = ChillerTableDef{.lock_enable = lock_enable}.InOrder();
        return def;
    }

    std::vector<PostedMessage> OnOffRequests() const {
        std::vector<PostedMessage> found;
        for (const PostedMessage& m : Posted(TaskChannel::kOperation)) {
            if (m.Int(0) == 0) {
                found.push_back(m);
            }
        }
        return found;
    }
};

TEST_F(ShiftUnitFormTest, OnOffRequestThenExecuteSendsTheUnitFrame) {
    AirLocal* unit = Running<AirLocal>(Air(1));
    ASSERT_NE(unit, nullptr);
    Wat_t wat;
    wat.on_fail_setting = 1;
    unit->SetWatRaw(wat);
    unit->RequestOnOff(1, 5);
    const auto requests = OnOffRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Int(8), 1);
    const int32_t sequence = unit->GetRequestSeq();
    unit->ExecOnOff(1, sequence - 1);  // stale
    EXPECT_TRUE(Frames().empty());
    unit->ExecOnOff(1, sequence);
    const auto frames = Frames();
    ASSERT_EQ(frames.size(), 1u);
    ASSERT_EQ(frames[0].size(), 27u);
    EXPECT_EQ(frames[0][6], 0x03);  // on given
    EXPECT_EQ(unit->GetExpectedOnOff(), 1);
    EXPECT_NE(unit->GetFailureTimerId(), -1);  // armed: the on-failure setting
    EXPECT_EQ(unit->GetLastOnOffCommand().value, 1);

    // The answer-back timer finds the unit off: on failure.
    unit->OnTimer(unit->GetFailureTimerId());
    EXPECT_NE(unit->GetStatusBits() & kStatusOnFailure, 0);
    EXPECT_EQ(unit->GetFailureTimerId(), -1);

    // An inhibited unit takes the request without a frame.
    drivers_.drivers[kPortNo].requests.clear();
    unit->SetPollValid(1);
    uint8_t block[kXrPollBlockSize];
    MakePoll(PollDef{0, 2, 0, 26.0f, 0x10}, block);
    unit->SetPollStatus(XrPollBlock(block));
    unit->ExecOnOff(0, unit->GetRequestSeq());  // not operable while inhibited
    EXPECT_TRUE(Frames().empty());
    EXPECT_EQ(unit->GetExpectedOnOff(), 1);
}

TEST_F(ShiftUnitFormTest, AnOnIsRefusedDuringAnEmergencyStopAndTheStopHoldsTheUnitOff) {
    AirLocal* unit = Running<AirLocal>(Air(1));
    ASSERT_NE(unit, nullptr);
    unit->SetEmgStopTarget(3, 1);
    unit->SetEmgStopActive(3, 1);  // the stop switches the unit off
    auto requests = OnOffRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Int(8), 0);
    EXPECT_EQ(requests[0].Byte(24), kSrcEmgStop);  // the source's kind
    EXPECT_NE(unit->GetEmgStopTimerId(), -1);
    channels_.messages.clear();
    unit->RequestOnOff(1, 0);
    EXPECT_TRUE(OnOffRequests().empty());
    unit->OnTimer(unit->GetEmgStopTimerId());
    EXPECT_EQ(OnOffRequests().size(), 1u);
    EXPECT_NE(unit->GetEmgStopTimerId(), -1);
    // The release sends the unit command frame without an on/off.
    unit->SetEmgStopActive(3, 0);
    EXPECT_EQ(unit->GetEmgStopTimerId(), -1);
    const auto frames = Frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0][6], 0);
    // With data control off the air-handling unit ignores the stop.
    channels_.messages.clear();
    unit->SetDataCtrlOff(1);
    unit->OnEmgStop(1);
    EXPECT_TRUE(OnOffRequests().empty());
}

TEST_F(ShiftUnitFormTest, StartWithRestoreResendsThenRestores) {
    struct Case {
        std::string what;
        bool chiller;
        size_t frames;  // before the restored on/off
    };
    // The air-handling unit resends its RKK items; the chiller its unit
    // command frame and its lock setting.
    const Case cases[] = {{"air-handling unit", false, 1}, {"chiller", true, 2}};
    int32_t id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UnitDef def = c.chiller ? Chil(++id, 1) : Air(++id);
        def.wat.restore_mode = 2;  // restore: on
        CPntXrInner* unit = nullptr;
        if (c.chiller) {
            ChilLocal* chiller = LoadForm<ChilLocal>(def);
            ASSERT_NE(chiller, nullptr);
            chiller->SetRunStateRaw(RunState::kAwaitingData);
            chiller->SetRestoreEnableRaw(1);
            unit = chiller;
        } else {
            AirLocal* airhan = LoadForm<AirLocal>(def);
            ASSERT_NE(airhan, nullptr);
            airhan->SetRunStateRaw(RunState::kAwaitingData);
            airhan->SetRestoreEnableRaw(1);
            unit = airhan;
        }
        drivers_.drivers[kPortNo].requests.clear();
        unit->OnCommState(CommState::kNormal);
        EXPECT_EQ(unit->GetRunState(), RunState::kRunning);
        EXPECT_EQ(unit->GetRestoreRequest(), 0);
        const auto frames = Frames();
        // The restore operation (its RKK items) and the restored "on".
        ASSERT_EQ(frames.size(), c.frames + 2);
        EXPECT_EQ(frames.back()[6], 0x03);
        EXPECT_EQ(unit->GetExpectedOnOff(), 1);
    }
}

TEST_F(ShiftUnitFormTest, StoreRestoreStateTakesTheUnitsState) {
    AirLocal* unit = Running<AirLocal>(Air(1), PollDef{1, 2, 0, 24.5f});
    ASSERT_NE(unit, nullptr);
    unit->StoreRestoreState();
    const XrInnerOperation_t stored = unit->GetStoredOperation();
    EXPECT_EQ(stored.on_off_given, 1);
    EXPECT_EQ(stored.on_off, 1);
    EXPECT_EQ(stored.set_point_given, 1);
    EXPECT_FLOAT_EQ(stored.set_point, 24.5f);
    EXPECT_EQ(stored.fan_step_given, 0);
    unit->SetPollValid(0);
    unit->StoreRestoreState();
    EXPECT_EQ(unit->GetStoredOperation().on_off_given, 255);
}

TEST_F(ShiftUnitFormTest, AlarmSettingsAndTheirInhibition) {
    AirLocal* unit = Running<AirLocal>(Air(1));
    ASSERT_NE(unit, nullptr);
    Wat_t wat;
    wat.illegal_on_setting = 1;
    unit->SetWatRaw(wat);
    EXPECT_EQ(unit->GetAlarmSetting(4), 1);
    EXPECT_EQ(unit->GetAlarmSetting(8192), 2);  // the equipment value after loading
    EXPECT_EQ(unit->GetAlarmSetting(4096), 0);
}

TEST_F(ShiftUnitFormTest, TheProxyForwardsOnOffAndTheRemoteSendsIt) {
    AirProxy* proxy = Running<AirProxy>(Air(1, "XrAir-P"));
    ASSERT_NE(proxy, nullptr);
    proxy->ExecOnOff(1, proxy->GetRequestSeq());
    const auto messages = Posted(TaskChannel::kProxyRequest);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(Frames().empty());
    EXPECT_EQ(proxy->GetExpectedOnOff(), 1);
    proxy->SetOperationLockRaw(1);
    channels_.messages.clear();
    proxy->ExecOnOff(1, proxy->GetRequestSeq());
    EXPECT_TRUE(Posted(TaskChannel::kProxyRequest).empty());

    answers_.zor_no = 1;
    AirRemote* remote = Running<AirRemote>(Air(2, "XrAir-R"));
    ASSERT_NE(remote, nullptr);
    remote->RequestOnOff(1, 0);
    ASSERT_EQ(OnOffRequests().size(), 1u);
    remote->ExecOnOff(1, remote->GetRequestSeq());
    const auto frames = Frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0][6], 0x03);
}

}  // namespace
