// The air-handling unit's reports, values and commands: the measured values
// and the unit's set point by their enables, the 18-byte status, the sign
// alarm, the set-point frame, the set-point shift and the on/off refusal
// under operation lock 1, through capturing port drivers and task channels.
#include <bit>

#include "points/network/airhan/pnt_xr_airhan.h"
#include "points/network/unit_shift/shift_unit_test_support.h"

namespace {

using namespace shift_test;

using AirLocal = Testable<CPntXrAirhanLocal>;
using AirProxy = Testable<CPntXrAirhanProxy>;

constexpr int32_t kOperationKind = 3;
constexpr int32_t kSetPointAt = 16;  // the operation's set point in request kind 3

// Builds unit definitions from a full set of enables with single ones switched off, and reads set
// points back from the posted operation messages. The port is added after the base set-up and
// before a test loads its units.
class AirhanUnitTest : public ShiftUnitTest {
protected:
    void SetUp() override {
        ShiftUnitTest::SetUp();
        AddPort();
    }

    // The tag is the Local form's; a test for another form changes it on the returned definition
    // before loading. The sign alarm goes into the record's own values, the enables into its
    // "AirhanT" table, so both are fixed once the unit is loaded.
    static UnitDef Def(int32_t id, const AirhanTableDef& table, int64_t sign_alarm = 0) {
        UnitDef def = BaseDef("XrAir", id);
        def.values = AirhanValuesDef{.sign_alarm = sign_alarm}.InOrder();
        def.table_name = "AirhanT";
        def.table = table.InOrder();
        return def;
    }
    static AirhanTableDef AllEnabled() {
        return AirhanTableDef{
            .value_enable = {1, 1, 1, 1, 1}, .set_point_enable = 1, .mode_bits_enable = 1};
    }
    static AirhanTableDef SecondValueDisabled() {
        AirhanTableDef table = AllEnabled();
        table.value_enable[1] = 0;
        return table;
    }
    static AirhanTableDef SetPointDisabled() {
        AirhanTableDef table = AllEnabled();
        table.set_point_enable = 0;
        return table;
    }

    std::vector<float> RequestedSetPoints() const {
        std::vector<float> found;
        for (const PostedMessage& m : Posted(TaskChannel::kOperation)) {
            if (m.Int(0) == kOperationKind) {
                // The message is read in 32-bit words, and this one carries the bits of a float,
                // so it is reinterpreted and not converted. Messages of other kinds are passed
                // over, and the posting order is kept.
                found.push_back(std::bit_cast<float>(m.Int(kSetPointAt)));
            }
        }
        return found;
    }
};

// A 21-byte report with the five values in 256ths: 21.5, -3.0, 0.5, 100.0
// and an invalid fifth.
void MakeSecond(uint8_t (&block)[21]) {
    std::memset(block, 0, sizeof block);
    // In each triple the second byte is the whole part and the third the 256ths: 0x15, 0x80 is 21
    // + 128/256 = 21.5. In the first byte 0x40 makes the value negative and 0x80 marks it invalid.
    const uint8_t values[5][3] = {{0x00, 0x15, 0x80},
                                  {0x40, 0x03, 0x00},
                                  {0x00, 0x00, 0x80},
                                  {0x00, 0x64, 0x00},
                                  {0x80, 0, 0}};
    // The third value lies behind the fourth, at 15 and 12. Their contents, 0.5 and 100.0, are far
    // apart, so exchanged offsets would fail the cases for kinds 32 and 64.
    const int32_t offsets[5] = {6, 9, 15, 12, 18};
    for (int32_t k = 0; k < 5; ++k) {
        std::memcpy(block + offsets[k], values[k], 3);
    }
}

TEST_F(AirhanUnitTest, MeasuredValuesAndSetPointFollowTheirEnables) {
    struct Case {
        AirhanTableDef table;
        int32_t kind;
        float value;
        int32_t result;
    };
    const Case cases[] = {
        {AllEnabled(), 256, 21.5f, 1},
        {AllEnabled(), 16, -3.0f, 1},
        {AllEnabled(), 32, 0.5f, 1},
        {AllEnabled(), 64, 100.0f, 1},
        {AllEnabled(), 128, 0.0f, 0},  // reported invalid
        {SecondValueDisabled(), 16, 0.0f, 0},
        // The set point of the first block, -3.0: "times ten, rounded" is
        // -30 tenths, not -29.
        {AllEnabled(), 512, -3.0f, 1},
        {SetPointDisabled(), 512, 0.0f, 0},
        {AllEnabled(), 3, 0.0f, 0},
    };
    int32_t id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The enables belong to the loaded definition, so each case gets a unit of its own, with a
        // fresh id from 11 upwards and no blocks stored yet.
        AirLocal* unit = LoadForm<AirLocal>(Def(++id, c.table));
        ASSERT_NE(unit, nullptr);
        // Starts at a number no case expects, so the 0.0 found after a refused call proves that
        // GetValue wrote it.
        float value = 9.0f;
        EXPECT_EQ(unit->GetValue(16, value), 0);  // nothing before the reports
        EXPECT_EQ(value, 0.0f);
        uint8_t second[21];
        MakeSecond(second);
        unit->SetAirhanStatus21(XrReport<21>(second));
        uint8_t first[18] = {};
        first[7] = 0x02;
        // Bytes 11 and 12 decode to -3.0. This value is below zero on purpose, since cutting and
        // rounding part ways there too.
        first[11] = 0x03;
        first[12] = 0xC0;
        unit->SetAirhanStatus18(XrReport<18>(first));
        EXPECT_EQ(unit->GetValue(c.kind, value), c.result);
        EXPECT_FLOAT_EQ(value, c.value);
    }
}

TEST_F(AirhanUnitTest, TheReportedRecordFollowsChangesUnlessDataControlIsOff) {
    AirLocal* unit = LoadForm<AirLocal>(Def(1, AllEnabled()));
    ASSERT_NE(unit, nullptr);
    uint8_t first[18] = {};
    first[7] = 0x03;  // mode bits
    unit->SetAirhanStatus18(XrReport<18>(first));
    EXPECT_EQ(unit->GetReportedAirhanRecord().mode_bits, 3);
    unit->SetDataCtrlOff(1);
    first[7] = 0x01;
    unit->SetAirhanStatus18(XrReport<18>(first));
    // Both records are read to show that data control holds back just the reported one: the new
    // block is stored and decoded to 1, while the reported record keeps the 3 taken before.
    EXPECT_EQ(unit->GetAirhanRecord().mode_bits, 1);
    EXPECT_EQ(unit->GetReportedAirhanRecord().mode_bits, 3);
}

TEST_F(AirhanUnitTest, EighteenByteStatusTakesTheRoomValue) {
    AirLocal* unit = LoadForm<AirLocal>(Def(1, AllEnabled()));
    ASSERT_NE(unit, nullptr);
    uint8_t block[18] = {};
    // Byte 12 is still 0 here, which this unit needs for a valid room value. Byte 14 is the whole
    // part, 0x16 = 22, and byte 15 the 256ths, so the 0x0D set later adds 13/256, about 0.05.
    block[14] = 0x16;  // 22.0 in 256ths
    unit->Status18(block);
    EXPECT_EQ(unit->GetRoomValid(), 1);
    EXPECT_FLOAT_EQ(unit->GetRoomValue(), 22.0f);
    // A move of 0.05 changes nothing else: the previous value stays.
    block[15] = 0x0D;
    unit->Status18(block);
    EXPECT_FLOAT_EQ(unit->GetRoomValue(), 22.0f);
    // Byte 12 of 16, which the indoor unit accepts, makes it invalid here.
    block[12] = 16;
    unit->Status18(block);
    EXPECT_EQ(unit->GetRoomValid(), 0);
}

TEST_F(AirhanUnitTest, TheSignAlarmFollowsTheKeptValues) {
    for (const int64_t flag : {0, 1}) {
        SCOPED_TRACE(flag);
        AirLocal* unit =
            Running<AirLocal>(Def(20 + static_cast<int32_t>(flag), AllEnabled(), flag));
        ASSERT_NE(unit, nullptr);
        uint8_t block[kXrPollBlockSize];
        MakePoll(PollDef{}, block);
        block[16] = 3;  // polled value 16
        unit->Poll(block);
        EXPECT_EQ((unit->GetStatusBits() & 8192) != 0, flag == 1);
        // Back to 0 shows that the bit follows the polled value and does not latch: with the flag
        // at 1 it was set by the poll before and must now be gone.
        block[16] = 0;
        unit->Poll(block);
        EXPECT_EQ(unit->GetStatusBits() & 8192, 0);
    }
}

TEST_F(AirhanUnitTest, SetPointFrameHoldsItsRange) {
    struct Case {
        int32_t set_point;
        uint8_t byte11;
        uint8_t byte12;
    };
    // Byte 11 is the whole part and byte 12 the tenths with 0x80 added. 1285 tenths is held at
    // 127.9, giving 0x7F and 0x89; -5 is held at 0.0, giving 0x00 and 0x80; 255 is in range and
    // gives 25 and 0x85.
    const Case cases[] = {{1285, 0x7F, 0x89}, {-5, 0x00, 0x80}, {255, 25, 0x85}};
    AirLocal* unit = Running<AirLocal>(Def(1, AllEnabled()));
    ASSERT_NE(unit, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set_point);
        // Cleared for each case, so that the count of one below speaks for this call alone.
        drivers_.drivers[kPortNo].requests.clear();
        unit->ApplyAirhanSetting(XrAirhanSetting_t{1, c.set_point});
        const auto frames = Frames();
        ASSERT_EQ(frames.size(), 1u);
        ASSERT_EQ(frames[0].size(), 18u);
        EXPECT_EQ(frames[0][5], 0x4A);
        EXPECT_EQ(frames[0][11], c.byte11);
        EXPECT_EQ(frames[0][12], c.byte12);
    }
    drivers_.drivers[kPortNo].requests.clear();
    unit->ApplyAirhanSetting(XrAirhanSetting_t{0, 200});  // no set flag
    AirLocal* disabled = Running<AirLocal>(Def(2, SetPointDisabled()));
    ASSERT_NE(disabled, nullptr);
    // The set flag is given but the enable is 0, the opposite of the call above. The one check
    // that follows covers both refusals, because no request is cleared between them.
    disabled->ApplyAirhanSetting(XrAirhanSetting_t{1, 200});
    EXPECT_TRUE(Frames().empty());
    // The Proxy forwards the setting as message 111.
    UnitDef proxy_def = Def(3, AllEnabled());
    proxy_def.tag = "XrAir-P";
    AirProxy* proxy = Running<AirProxy>(proxy_def);
    ASSERT_NE(proxy, nullptr);
    proxy->ApplyAirhanSetting(XrAirhanSetting_t{1, 200});
    const auto messages = Posted(TaskChannel::kProxyRequest);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Size(), 40);
    // The set point is the last word of the message, 36 + 4 = 40 bytes, and still in tenths: the
    // range is not applied to it before it is forwarded.
    EXPECT_EQ(messages[0].Int(36), 200);
    EXPECT_TRUE(Frames().empty());
}

TEST_F(AirhanUnitTest, SettingRequestAndTheSignAlarmsHoldOnKeptValues) {
    AirLocal* unit = Running<AirLocal>(Def(1, AllEnabled(), 1));
    ASSERT_NE(unit, nullptr);
    unit->RequestAirhanSetting(XrAirhanSetting_t{1, 235});
    const auto requests = Posted(TaskChannel::kOperation);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Int(0), 11);
    EXPECT_EQ(requests[0].Size(), 16);
    EXPECT_EQ(requests[0].Int(8), 1);
    // The setting is the last eight bytes of the 16: the set flag at 8 and the set point at 12, in
    // tenths as it was given, so 235 is 23.5 degrees.
    EXPECT_EQ(requests[0].Int(12), 235);
    // With the sign alarm the unit's values 15 and 16 are not kept: an
    // operation that asks only for them sends no frame.
    XrInnerOperation_t keep;
    keep.keep_values_given = 1;
    unit->Operate(keep, OpSource_t{});
    EXPECT_TRUE(Frames().empty());
    AirLocal* plain = Running<AirLocal>(Def(2, AllEnabled(), 0));
    ASSERT_NE(plain, nullptr);
    plain->Operate(keep, OpSource_t{});
    EXPECT_EQ(Frames().size(), 1u);
}

TEST_F(AirhanUnitTest, ShiftOnTheCoolingSide) {
    AirLocal* unit = Running<AirLocal>(Def(1, AllEnabled()));  // cooling, set point 26.0
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->SetOperationLock(2), 1);
    EXPECT_FLOAT_EQ(unit->GetShift().GetBase(), 26.0f);
    // The arguments are in hundredths: the shift, then the upper and the lower limit. 26.0 + 1.5
    // would be 27.5, so the upper limit holds it at 27.0.
    unit->ShiftSetPoint(150, 2700, 2000);
    EXPECT_EQ(RequestedSetPoints(), std::vector<float>{27.0f});

    // The execute stage raises a set point below the shifted one.
    const auto frame_of = [&](AirLocal* u, float set_point) {
        drivers_.drivers[kPortNo].requests.clear();
        XrInnerOperation_t operation;
        operation.set_point = set_point;
        operation.set_point_given = 1;
        u->Operate(operation, OpSource_t{});
        const auto frames = Frames();
        return frames.size() == 1 ? frames[0] : std::vector<uint8_t>{};
    };
    // This unit has no operation lock, so its frames show what a set point looks like unshifted
    // and serve as the reference for the locked one.
    AirLocal* plain = Running<AirLocal>(Def(2, AllEnabled()));
    ASSERT_NE(plain, nullptr);
    const auto at_27 = frame_of(plain, 27.0f);
    const auto at_28 = frame_of(plain, 28.0f);
    auto expect_same_but_address = [](std::vector<uint8_t> a, std::vector<uint8_t> b) {
        ASSERT_EQ(a.size(), 27u);
        ASSERT_EQ(b.size(), 27u);
        a[2] = b[2] = 0;  // the unit addresses differ
        EXPECT_EQ(a, b);
    };
    // 25.0 is below the shifted 27.0 and goes out as 27.0; 28.0 is above it and goes out
    // unchanged.
    expect_same_but_address(frame_of(unit, 25.0f), at_27);
    expect_same_but_address(frame_of(unit, 28.0f), at_28);
    // An operation for the heating mode is not shifted.
    {
        drivers_.drivers[kPortNo].requests.clear();
        XrInnerOperation_t heating;
        heating.set_point = 25.0f;
        heating.set_point_given = 1;
        // The operation's mode for heating is 2, while the polled mode code of the heating side is
        // 1: the two numberings must not be mixed.
        heating.mode = 2;
        heating.mode_given = 1;
        unit->Operate(heating, OpSource_t{});
        plain->Operate(heating, OpSource_t{});
        const auto frames = Frames();
        ASSERT_EQ(frames.size(), 2u);
        expect_same_but_address(frames[0], frames[1]);
    }

    // The release sends the base: the execute stage, then the request.
    channels_.messages.clear();
    unit->ReleaseOperationLock(2);
    EXPECT_EQ(RequestedSetPoints(), std::vector<float>{26.0f});
    EXPECT_EQ(unit->GetShift().GetSide(), 0);
    EXPECT_EQ(unit->GetOperationLock(), 0);
}

TEST_F(AirhanUnitTest, ShiftFollowsTheSideAndHoldsItsLimits) {
    // Heating side (mode code 1), base 21.0: 21.0 - 2.0 held at 20.0.
    AirLocal* unit = Running<AirLocal>(Def(1, AllEnabled()), PollDef{0, 1, 0, 21.0f});
    ASSERT_NE(unit, nullptr);
    unit->SetOperationLock(2);
    // 21.0 - 2.0 would be 19.0, below the lower limit of 2000 hundredths. On the heating side the
    // shift is subtracted, on the cooling side added.
    unit->ShiftSetPoint(200, 2800, 2000);
    EXPECT_EQ(RequestedSetPoints(), std::vector<float>{20.0f});
    // The unit moves to the cooling side at 25.0: the shift starts there.
    channels_.messages.clear();
    uint8_t block[kXrPollBlockSize];
    MakePoll(PollDef{0, 2, 0, 25.0f}, block);
    // No new ShiftSetPoint call is made: the poll alone makes the unit apply the stored shift to
    // its new base, 25.0 + 2.0 = 27.0, which is under the limit of 28.0.
    unit->Poll(block);
    EXPECT_EQ(unit->GetShift().GetSide(), 1);
    EXPECT_EQ(RequestedSetPoints(), std::vector<float>{27.0f});
    // Without operation lock 2 a side change sends nothing.
    AirLocal* other = Running<AirLocal>(Def(2, AllEnabled()), PollDef{0, 1, 0, 21.0f});
    ASSERT_NE(other, nullptr);
    other->Poll(block);
    EXPECT_TRUE(RequestedSetPoints().empty());
}

TEST_F(AirhanUnitTest, OperationLockOneSwitchesOffAndRefusesOn) {
    AirLocal* unit = Running<AirLocal>(Def(1, AllEnabled()));
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->SetOperationLock(1), 1);
    const auto requests = Posted(TaskChannel::kOperation);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Int(0), 0);  // on/off request
    EXPECT_EQ(requests[0].Int(8), 0);  // off
    channels_.messages.clear();
    unit->RequestOnOff(1, 0);
    EXPECT_TRUE(Posted(TaskChannel::kOperation).empty());
    // The second barrier: an "on" that is already past the request stage is refused at execution
    // too. The current sequence number is passed so that the refusal cannot come from an outdated
    // one.
    unit->ExecOnOff(1, unit->GetRequestSeq());
    EXPECT_TRUE(Frames().empty());
    // A lock value of 3 is not accepted and answers 0, where 1 and 2 answer 1.
    EXPECT_EQ(unit->SetOperationLock(3), 0);
    unit->ReleaseOperationLock(1);
    unit->RequestOnOff(1, 0);
    // Exactly one message means that the release lifted the refusal and that neither the refused
    // "on" nor the release itself left a request behind.
    EXPECT_EQ(Posted(TaskChannel::kOperation).size(), 1u);
}

}  // namespace
