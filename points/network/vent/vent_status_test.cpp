// The ventilator's status input and records: the ventilation mode from the
// polled block, the amount and the variant's fan step from the 18-byte
// status with the last reported setting, and the fixed capability, display
// and status records.
#include <cstring>

#include "points/network/vent/vent_test_support.h"

namespace {

using namespace vent_test;

class VentStatusTest : public VentTest {
protected:
    void SetUp() override {
        VentTest::SetUp();
        // The port is added after the base set-up and before any test builds a unit, since the
        // units are configured on that port.
        AddPort();
    }

    // Only bytes 16 and 17 feed the ventilator's decoding, so the other sixteen stay zero.
    static void Status18(CPntXrVent& unit, uint8_t byte16, uint8_t byte17) {
        uint8_t block[18] = {};
        block[16] = byte16;
        block[17] = byte17;
        unit.SetStatus18(XrReport<18>(block));
    }
};

TEST_F(VentStatusTest, PolledModeOnlyWithModeCapabilities) {
    struct Case {
        int64_t mode_caps;
        uint8_t byte8;
        int32_t mode;
    };
    // Byte 8 decodes 0x20 to mode 2 and 0x30 to mode 4, while 0x00 gives the unknown mode. The
    // last row repeats 0x20 without capabilities: decoding is skipped and the mode stays at 4096.
    const Case cases[] = {{7, 0x20, 2}, {7, 0x30, 4}, {7, 0x00, kXrVentUnknown}, {0, 0x20, 4096}};
    int32_t id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.byte8);
        // The units of all rows live in one fixture, so each takes a fresh id, from which Def also
        // derives its address.
        VentDef def = Def("XrVent", ++id);
        def.values.mode_caps = c.mode_caps;
        // The first poll carries 0x10, which no row uses, so the expected mode must come from the
        // second poll.
        TestVentLocal* unit = RunningVent<TestVentLocal>(def, PollDef{1, 2, 0x10});
        uint8_t block[kXrPollBlockSize];
        MakePoll(PollDef{1, 2, c.byte8}, block);
        unit->Poll(block);
        int32_t mode = 0;
        int32_t amount = 0;
        unit->GetVentSetting(mode, amount);
        EXPECT_EQ(mode, c.mode);
        // No 18-byte status has arrived, and a poll never sets the amount.
        EXPECT_EQ(amount, kXrVentUnknown);
        int32_t reported_mode = 0;
        unit->GetLastReportedSetting(reported_mode, amount);
        // Without mode capabilities SetPollStatus returns before it reports, so the reported mode
        // is still 0 although the current one is 4096.
        EXPECT_EQ(reported_mode, c.mode_caps != 0 ? c.mode : 0);
    }
}

TEST_F(VentStatusTest, AmountAndFanStepFromThe18ByteStatus) {
    struct Case {
        int64_t variant;
        int64_t amount_caps;
        uint8_t byte16;
        uint8_t byte17;
        int32_t amount;
        uint8_t fan_step;
    };
    // Code 3 (0x30) gives amount 2 and fan step 1; code 5 (0x50) gives amount 4 and step 2. The
    // last row has no amount capabilities, so its amount stays unknown, yet the step is still
    // decoded because that happens first.
    const Case cases[] = {
        {0, 0x1F, 0x00, 0x01, 8, 255},  // fresh-up with the long-frame capability
        {0, 0x07, 0x00, 0x01, 1, 255},  // no fresh-up without it
        {1, 0x07, 0x30, 0x00, 2, 1},    // code 3
        {1, 0x07, 0x50, 0x00, 4, 2},    // code 5
        {1, 0x00, 0x50, 0x00, kXrVentUnknown, 2},
    };
    int32_t id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(id);
        VentDef def = Def("XrVent", ++id);
        def.values.variant = c.variant;
        def.values.amount_caps = c.amount_caps;
        TestVentLocal* unit = RunningVent<TestVentLocal>(def);
        Status18(*unit, c.byte16, c.byte17);
        int32_t mode = 0;
        int32_t amount = 0;
        unit->GetVentSetting(mode, amount);
        EXPECT_EQ(amount, c.amount);
        EXPECT_EQ(unit->GetFanStep(), c.fan_step);
        EXPECT_EQ(unit->GetStatusRecord().fan_step, c.fan_step);
        EXPECT_EQ(unit->GetRoomValid(), 0);
    }
}

TEST_F(VentStatusTest, StatusRecordOfEachForm) {
    VentDef local_def = Def("XrVent", 1);
    local_def.values.rkk_mask = 15;
    local_def.values.variant = 1;
    TestVentLocal* local = RunningVent<TestVentLocal>(local_def, PollDef{1, 2, 0, 25.0f});
    // 0x50 holds code 5, which variant 1 turns into the fan step 2 expected below.
    Status18(*local, 0x50, 0);
    const XrInnerStatus_t record = local->GetStatusRecord();
    EXPECT_EQ(record.mode, 4);  // cooling
    EXPECT_FLOAT_EQ(record.set_point, 25.0f);
    EXPECT_EQ(record.room_valid, 0);
    EXPECT_EQ(record.rkk[0], 2);
    // Fixed by the Local form, even though the mask of 15 is wider than the default.
    EXPECT_EQ(record.rkk[1], 1);
    EXPECT_EQ(record.rkk[2], 1);
    EXPECT_EQ(record.flag26, 0);
    EXPECT_EQ(record.status18_valid, 0);
    EXPECT_EQ(record.direction, 255);
    EXPECT_EQ(record.fan_step, 2);

    VentDef remote_def = Def("XrVent-R", 2);
    // The same variant as the Local unit, to show that the Remote record gives 255 because of its
    // form and not because of its variant.
    remote_def.values.variant = 1;
    TestVentRemote* remote = RunningVent<TestVentRemote>(remote_def);
    const XrInnerStatus_t remote_record = remote->GetStatusRecord();
    EXPECT_EQ(remote_record.direction, 255);
    EXPECT_EQ(remote_record.fan_step, 255);
}

TEST_F(VentStatusTest, FixedCapabilityAndDisplayRecords) {
    VentDef def = Def("XrVent", 1);
    def.values.fan_step_cap = 2;
    def.values.warning_pair = 1;
    TestVentLocal* unit = RunningVent<TestVentLocal>(def);
    const XrInnerCaps_t caps = unit->GetCapsRecord();
    EXPECT_EQ(caps.flags, 0);
    EXPECT_FLOAT_EQ(caps.step, 0.1f);
    EXPECT_EQ(caps.range[0], TempValue_t::FromFloat(32.0f));
    EXPECT_EQ(caps.range[1], TempValue_t::FromFloat(16.0f));
    EXPECT_EQ(caps.range[2], TempValue_t::FromFloat(32.0f));
    EXPECT_EQ(caps.range[3], TempValue_t::FromFloat(16.0f));
    EXPECT_EQ(caps.rkk_mask, 3);
    EXPECT_EQ(caps.fan_cap, 2);
    EXPECT_EQ(caps.warning_pair, 1);
    EXPECT_EQ(caps.byte33, 1);
    EXPECT_EQ(caps.byte34, 1);
    // With the unit operable and no emergency stop, the display record passes the capabilities
    // through unchanged.
    EXPECT_TRUE(unit->GetDisplayRecord().caps == caps);
    // A 22-byte report leaves the capability as loaded.
    uint8_t status22[kXrStatus22Size] = {};
    status22[6] = 0x08;
    unit->Status22(status22);
    EXPECT_EQ(unit->GetFanStepCap(), 2);

    // An active emergency stop clears byte33 alone; byte34 and the remaining capabilities go only
    // when the unit stops being operable.
    unit->SetEmgStopTarget(1, 1);
    unit->SetEmgStopActive(1, 1);
    EXPECT_EQ(unit->GetDisplayRecord().caps.byte33, 0);
    EXPECT_EQ(unit->GetDisplayRecord().caps.byte34, 1);
    unit->SetCommState(CommState::kLost);  // not operable
    const XrInnerCaps_t shown = unit->GetDisplayRecord().caps;
    EXPECT_EQ(shown.rkk_mask, 0);
    EXPECT_EQ(shown.fan_cap, 0);
    EXPECT_EQ(shown.byte34, 0);
    // Starting at -1 proves that the call writes zeros into both outputs and does not merely leave
    // them alone.
    int32_t modes = -1;
    int32_t amounts = -1;
    unit->GetOperableVentCaps(modes, amounts);
    EXPECT_EQ(modes, 0);
    EXPECT_EQ(amounts, 0);
}

TEST_F(VentStatusTest, CommunicationStartsTheUnitByItsRunState) {
    VentDef def = Def("XrVent", 1);
    // Loaded directly, because RunningVent would force the running state and hide the transitions
    // under test.
    Loaded<TestVentLocal> loaded = Load<TestVentLocal>(def.Body());
    ASSERT_TRUE(loaded.ok) << loaded.out;
    TestVentLocal* unit = loaded.point;
    // Normal communication straight after loading leaves the unit waiting in kDataBeforeStart, and
    // no frame goes out.
    unit->OnCommState(CommState::kNormal);
    EXPECT_EQ(unit->GetRunState(), RunState::kDataBeforeStart);
    EXPECT_TRUE(Frames().empty());
    // From kAwaitingData the same event does start the unit: OnCommState runs the restore start,
    // which ends in kRunning with a refresh frame sent.
    unit->SetRunStateRaw(RunState::kAwaitingData);
    unit->OnCommState(CommState::kNormal);
    EXPECT_EQ(unit->GetRunState(), RunState::kRunning);
    EXPECT_EQ(unit->GetRestoreRequest(), 0);
    ASSERT_FALSE(Frames().empty());
    EXPECT_EQ(Frames()[0][5], 0x40);  // the unit command frame again
}

}  // namespace
