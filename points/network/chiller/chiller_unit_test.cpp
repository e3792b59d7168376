// The chiller's reports, values and commands: the two temperatures, the
// lock state and the first block's bit by their enables, the status
// record's room value, the lock-setting frames of operation lock 1 and the
// "on" requests it refuses, through capturing port drivers and task
// channels.
#include <bit>

#include "points/network/chiller/pnt_xr_chiller.h"
#include "points/network/unit_shift/shift_unit_test_support.h"

namespace {

using namespace shift_test;

using ChilLocal = Testable<CPntXrChillerLocal>;
using ChilProxy = Testable<CPntXrChillerProxy>;

constexpr ChillerTableDef kAllEnabled{
    .temp1_enable = 1, .temp2_enable = 1, .lock_enable = 1, .bit_enable = 1};

class ChillerUnitTest : public ShiftUnitTest {
protected:
    void SetUp() override {
        ShiftUnitTest::SetUp();
        AddPort();
    }

    static UnitDef Def(int32_t id, const ChillerTableDef& table,
                       const std::string& tag = "XrChil") {
        UnitDef def = BaseDef(tag, id);
        def.values = ChillerValuesDef{}.InOrder();
        def.table_name = "ChillerT";
        def.table = table.InOrder();
        return def;
    }

    // The lock-setting frames sent, by their byte 13.
    std::vector<int32_t> LockCodes() const {
        // Size 14 with 0x4E in byte 5 picks out the lock-setting frames; others, such as the
        // 27-byte unit command frame, are passed over.
        std::vector<int32_t> codes;
        for (const auto& frame : Frames()) {
            if (frame.size() == 14 && frame[5] == 0x4E) {
                codes.push_back(frame[13]);
            }
        }
        return codes;
    }
};

// A 24-byte report: temperature 1 7.0, temperature 2 12.5, lock bit as given.
void MakeSecond(uint8_t (&block)[24], bool locked) {
    // Each temperature is three bytes, in 256ths of a degree: bytes 13 to 15 are 00 07 00, which
    // is 7.0, and bytes 16 to 18 are 00 0C 80, which is 12 + 128/256 = 12.5. The zero fill also
    // clears the 0x80 that marks bytes 13 and 16 invalid.
    std::memset(block, 0, sizeof block);
    block[14] = 0x07;
    block[17] = 0x0C;
    block[18] = 0x80;
    block[22] = locked ? 0x08 : 0x00;
}

TEST_F(ChillerUnitTest, ValuesAndRecordBeforeAndAfterTheReports) {
    struct Case {
        ChillerTableDef table;
        float temp1;
        int32_t temp1_result;
        uint8_t lock_state;
        uint8_t first_bit;
    };
    // Both cases get the same reports. The second enables temperature 2 alone, so temperature 1
    // stays at 0.0 with result 0, and the lock state and the bit stay at 255.
    const Case cases[] = {
        {kAllEnabled, 7.0f, 1, 1, 1},
        {{.temp2_enable = 1}, 0.0f, 0, 255, 255},
    };
    int32_t id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.temp1_result);
        // The id is raised for each case, so the two units loaded in one test have ids 11 and 12.
        ChilLocal* unit = LoadForm<ChilLocal>(Def(++id, c.table));
        ASSERT_NE(unit, nullptr);
        // Starting from 9.0 shows that GetValue writes 0.0 itself when it has nothing to give.
        float value = 9.0f;
        EXPECT_EQ(unit->GetValue(4, value), 0);
        EXPECT_EQ(value, 0.0f);
        EXPECT_EQ(unit->GetValue(8, value), 0);
        EXPECT_EQ(unit->GetStatusRecord().room_valid, 0);
        EXPECT_EQ(unit->GetChillerRecord().lock_state, 255);
        EXPECT_EQ(unit->GetChillerRecord().first_bit, 255);

        uint8_t second[24];
        MakeSecond(second, true);
        unit->SetChillerStatus24(XrReport<24>(second));
        uint8_t first[20] = {};
        first[18] = 0x01;
        unit->SetChillerStatus20(XrReport<20>(first));
        EXPECT_EQ(unit->GetValue(4, value), c.temp1_result);
        EXPECT_FLOAT_EQ(value, c.temp1);
        EXPECT_EQ(unit->GetValue(8, value), 1);
        EXPECT_FLOAT_EQ(value, 12.5f);
        // Kind 1 is none of the kinds the chiller answers (2, 4 and 8), so the result is 0 even
        // with both reports in.
        EXPECT_EQ(unit->GetValue(1, value), 0);
        const XrInnerStatus_t status = unit->GetStatusRecord();
        EXPECT_EQ(status.room_valid, 1);
        EXPECT_FLOAT_EQ(status.room_value, 12.5f);
        EXPECT_EQ(unit->GetChillerRecord().lock_state, c.lock_state);
        EXPECT_EQ(unit->GetChillerRecord().first_bit, c.first_bit);
    }
}

TEST_F(ChillerUnitTest, AnEighteenByteReportChangesNothing) {
    ChilLocal* unit = Running<ChilLocal>(Def(1, kAllEnabled));
    ASSERT_NE(unit, nullptr);
    const XrInnerStatus_t before = unit->GetStatusRecord();
    uint8_t block[18] = {};
    // A byte that is not 0 gives the report something that would show if it were taken in.
    block[14] = 0x16;
    unit->Status18(block);
    EXPECT_EQ(unit->GetStatusRecord(), before);
    EXPECT_EQ(unit->GetRoomValue(), 0.0f);
    EXPECT_TRUE(Frames().empty());
}

TEST_F(ChillerUnitTest, OperationLockOneUsesTheLockSetting) {
    ChilLocal* unit = Running<ChilLocal>(Def(1, {.lock_enable = 1}));
    ASSERT_NE(unit, nullptr);
    // Lock code 12 goes out as a frame at once, and no "off" is posted to the operation task.
    EXPECT_EQ(unit->SetOperationLock(1), 1);
    EXPECT_EQ(LockCodes(), std::vector<int32_t>{12});
    EXPECT_TRUE(Posted(TaskChannel::kOperation).empty());
    // An "on" is not refused while the unit has the lock setting.
    unit->RequestOnOff(1, 0);
    EXPECT_EQ(Posted(TaskChannel::kOperation).size(), 1u);
    // A report of an unlocked unit locks it again; a locked one does not.
    drivers_.drivers[kPortNo].requests.clear();
    uint8_t second[24];
    // The unlocked report brings one frame with code 12 and the locked one brings none, so exactly
    // one code is expected after both.
    MakeSecond(second, false);
    unit->SetChillerStatus24(XrReport<24>(second));
    MakeSecond(second, true);
    unit->SetChillerStatus24(XrReport<24>(second));
    EXPECT_EQ(LockCodes(), std::vector<int32_t>{12});
    drivers_.drivers[kPortNo].requests.clear();
    unit->ReleaseOperationLock(1);
    // Code 8 is the release. It is also what the return to normal communication sends below,
    // because the lock is no longer held by then.
    EXPECT_EQ(LockCodes(), std::vector<int32_t>{8});
    // The unit comes back: the unit command frame, then the lock setting.
    drivers_.drivers[kPortNo].requests.clear();
    unit->OnCommState(CommState::kNormal);
    const auto frames = Frames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].size(), 27u);
    EXPECT_EQ(LockCodes(), std::vector<int32_t>{8});
}

TEST_F(ChillerUnitTest, SettingRequestCarriesItsFourBytesAsOneValue) {
    ChilLocal* unit = Running<ChilLocal>(Def(1, {.lock_enable = 1}));
    ASSERT_NE(unit, nullptr);
    unit->RequestChillerSetting(XrChillerSetting_t{0, 1, 0, 1});
    const auto requests = Posted(TaskChannel::kOperation);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Int(0), 10);
    EXPECT_EQ(requests[0].Size(), 12);
    // Bytes 0, 1, 0, 1 read as little-endian: byte 1 gives 0x00000100 and byte 3 gives 0x01000000.
    EXPECT_EQ(requests[0].Int(8), 0x01000100);
}

TEST_F(ChillerUnitTest, WithoutTheLockSettingOperationLockOneSwitchesOff) {
    ChilLocal* unit =
        Running<ChilLocal>(Def(1, {.temp1_enable = 1, .temp2_enable = 1, .bit_enable = 1}));
    ASSERT_NE(unit, nullptr);
    // With no lock enable the same call posts an "off" to the operation task in place of a
    // lock-setting frame.
    EXPECT_EQ(unit->SetOperationLock(1), 1);
    EXPECT_TRUE(LockCodes().empty());
    auto requests = Posted(TaskChannel::kOperation);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Int(8), 0);  // off
    // The "off" is cleared away first, so the empty channel below shows that the "on" was refused.
    channels_.messages.clear();
    unit->RequestOnOff(1, 0);
    EXPECT_TRUE(Posted(TaskChannel::kOperation).empty());
    unit->ReleaseOperationLock(1);
    EXPECT_TRUE(Frames().empty());
    // Applying a setting directly, with its set flag and lock both 1, still sends nothing, since
    // the lock enable is 0.
    unit->ApplyChillerSetting(XrChillerSetting_t{0, 1, 0, 1});
    EXPECT_TRUE(Frames().empty());
}

TEST_F(ChillerUnitTest, TheProxyForwardsTheSettingAndTheShift) {
    ChilProxy* unit = Running<ChilProxy>(Def(1, {.lock_enable = 1}, "XrChil-P"));
    ASSERT_NE(unit, nullptr);
    unit->SetOperationLock(1);
    auto messages = Posted(TaskChannel::kProxyRequest);
    ASSERT_EQ(messages.size(), 1u);
    // The four setting bytes fill the end of the 36-byte message, bytes 32 to 35, which puts the
    // set flag at 33 and the lock at 35.
    EXPECT_EQ(messages[0].Size(), 36);
    EXPECT_EQ(messages[0].Byte(33), 1);  // set flag
    EXPECT_EQ(messages[0].Byte(35), 1);  // lock
    EXPECT_TRUE(Frames().empty());
    // Under operation lock 2 the operation goes to the sub unit shifted.
    unit->ReleaseOperationLock(1);
    unit->SetOperationLock(2);
    unit->ShiftSetPoint(100, 2800, 2000);
    // The lock steps above may have posted messages of their own; clearing them leaves the
    // operation as the one message counted.
    channels_.messages.clear();
    XrInnerOperation_t operation;
    operation.set_point = 24.0f;
    operation.set_point_given = 1;
    unit->Operate(operation, OpSource_t{});
    messages = Posted(TaskChannel::kProxyRequest);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Size(), 88);
    // The operation starts at byte 32 and its set point lies 8 bytes in, read as an integer and
    // turned back into a float. The requested 24.0 arrives as 27.0 under the shift set above.
    EXPECT_FLOAT_EQ(std::bit_cast<float>(messages[0].Int(32 + 8)), 27.0f);
}

}  // namespace
