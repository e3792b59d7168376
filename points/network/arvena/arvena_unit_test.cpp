// The desiccant ventilator as the network sees it: its values and status
// record before and after a data frame, its current setting from the polled
// block, the polled on/off and errors, and its commands through capturing
// drivers and task channels: the ventilator-style on/off, the operation
// that sends only for RKK item 0 or the kept values, the setting, the value
// command and the extended setting with its reply.
#include <vector>

#include "points/core/requests/op_requests.h"
#include "points/network/arvena/arvena_test_support.h"

namespace {

using namespace arvena_test;

class ArvenaUnitTest : public ArvenaTest {
protected:
    // Adds the port that the records of Def name, before a test loads its unit.
    void SetUp() override {
        ArvenaTest::SetUp();
        AddPort();
    }

    // Gives a unit with id 1, hence address kAddress + 1, whose polled block is zero except for
    // the two setting bytes. With the defaults U, V and W all read as 1. Frames and messages from
    // loading are already cleared, so the tests count from zero.
    TestArvena* Running(uint8_t byte28 = 0, uint8_t byte29 = 0) {
        uint8_t block[kXrPollBlockSize] = {};
        block[28] = byte28;
        block[29] = byte29;
        return RunningArvena(1, block);
    }

    // The first integer of a posted message is its request kind. The matches are copied in the
    // order they were posted.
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

TEST_F(ArvenaUnitTest, ValuesBeforeAndAfterADataFrame) {
    TestArvena* unit = Running();
    for (const int32_t kind : {1, 32, 64, 128}) {
        // Starts from 9 to show that a refused read overwrites the caller's variable with 0.0.
        float value = 9.0f;
        EXPECT_EQ(unit->GetValue(kind, value), 0);
        EXPECT_EQ(value, 0.0f);
    }
    EXPECT_EQ(unit->GetStatusRecord().room_valid, 0);
    const XrArvenaState_t empty = unit->GetCurrentSetting();
    EXPECT_EQ(empty.q_valid + empty.r_valid + empty.s_valid, 0);

    uint8_t frame[18] = {};
    frame[6] = 0x00;  // P = 0x1980 / 256 = 25.5
    frame[7] = 0x19;
    frame[8] = 0x80;
    // 0x40 in the first of the three bytes is the sign, and the other two hold 0x0100 / 256 = 1.0.
    frame[9] = 0x40;  // Q = -1.0
    frame[10] = 0x01;
    frame[12] = 0x15;  // R = 21
    frame[15] = 0x85;  // S: no value
    unit->OnUnitDataFrame(XrReport<18>(frame));
    struct Case {
        int32_t kind;
        int32_t result;
        float value;
    };
    // Kind 128 is refused because of its byte 0x85, and kind 2 because GetValue has no such kind.
    // Both leave 0.0.
    for (const Case& c : {Case{1, 1, 25.5f}, Case{64, 1, -1.0f}, Case{32, 1, 21.0f},
                          Case{128, 0, 0.0f}, Case{2, 0, 0.0f}}) {
        SCOPED_TRACE(c.kind);
        float value = 9.0f;
        EXPECT_EQ(unit->GetValue(c.kind, value), c.result);
        EXPECT_FLOAT_EQ(value, c.value);
    }
    const XrInnerStatus_t status = unit->GetStatusRecord();
    // 4096 stands for no mode, and 255 below for no fan step, whatever the unit sends.
    EXPECT_EQ(status.mode, 4096);
    EXPECT_FLOAT_EQ(status.room_value, 25.5f);
    EXPECT_EQ(status.room_valid, 1);
    EXPECT_EQ(status.fan_step, 255);
    const XrArvenaState_t state = unit->GetCurrentSetting();
    EXPECT_EQ(state.r, 21);
    EXPECT_EQ(state.r_valid, 1);
    EXPECT_EQ(state.s_valid, 0);
    EXPECT_FLOAT_EQ(state.q, -1.0f);
    // Without communication no value is given.
    unit->SetCommState(CommState::kLost);
    // The data frame is still stored at this point, so the refusal comes from the lost
    // communication alone.
    float value = 0.0f;
    EXPECT_EQ(unit->GetValue(1, value), 0);
}

TEST_F(ArvenaUnitTest, NoPolledStatusGivesNoSettingAndNoOnOff) {
    Loaded<TestArvena> loaded = Load<TestArvena>(Def(2).Body());
    ASSERT_TRUE(loaded.ok) << loaded.out;
    TestArvena* unit = loaded.point;
    // Communication is normal but no block has been polled, which separates a missing status from
    // a lost unit. The setting then stays at 4096, and on/off reads 2, neither on nor off.
    unit->SetCommState(CommState::kNormal);
    const XrArvenaState_t state = unit->GetCurrentSetting();
    EXPECT_EQ(state.u, 4096);
    EXPECT_EQ(state.v, 4096);
    EXPECT_EQ(state.w, 4096);
    EXPECT_EQ(unit->GetOnOff(), 2);
    int32_t settings[3] = {};
    unit->GetOperableSettings(settings);
    EXPECT_EQ(settings[0], 4096);
}

TEST_F(ArvenaUnitTest, PolledOnOffAndErrors) {
    TestArvena* unit = Running(0x30, 0x08);
    const XrArvenaState_t state = unit->GetCurrentSetting();
    // Byte 0x30 gives U 8. The low bits of 0x08 split as 2 * 3 + 2, the last place for both V and
    // W, so each is 4.
    EXPECT_EQ(state.u, 8);
    EXPECT_EQ(state.v, 4);
    EXPECT_EQ(state.w, 4);
    uint8_t block[kXrPollBlockSize] = {};
    // Byte 6 turns the unit from off in the first block to on in this one, and the change counts
    // as one run.
    block[6] = 1;
    unit->Poll(block);
    EXPECT_EQ(unit->GetOnOff(), 1);
    EXPECT_EQ(unit->GetRep().run_count, 1);
    // A stopping error: its code becomes the point's.
    block[9] = 0x01;
    // Bytes 10 and 11 form the code with the high byte first. Byte 6 is still 1, so this poll
    // brings an error but no on/off change.
    block[10] = 0x12;
    block[11] = 0x35;
    unit->Poll(block);
    EXPECT_EQ(unit->GetErrorCode(), 0x1235);
}

TEST_F(ArvenaUnitTest, OnOffIsTheVentilatorStyle) {
    TestArvena* unit = Running();
    // While the lock is set the request is dropped without a message. The same call posts exactly
    // one after the lock is released.
    unit->SetOperationLockRaw(1);
    unit->RequestOnOff(1, 0);
    EXPECT_TRUE(Requests(kOpReqOnOffKind).empty());
    unit->SetOperationLockRaw(0);
    unit->RequestOnOff(1, 0);
    ASSERT_EQ(Requests(kOpReqOnOffKind).size(), 1u);
    // Executes with the point's current request number, as the task would for the request just
    // posted. The frame goes out at this stage, not at the request.
    unit->ExecOnOff(1, unit->GetRequestSeq());
    ASSERT_EQ(Frames().size(), 1u);
    EXPECT_EQ(Frames()[0][6], 0x03);
    EXPECT_EQ(unit->GetExpectedOnOff(), 1);
    EXPECT_EQ(unit->GetAlarmSetting(16), 0);
}

TEST_F(ArvenaUnitTest, OperateSendsOnlyForRkkItemZeroOrKeptValues) {
    TestArvena* unit = Running();
    // A mode alone sends nothing, because Operate builds a frame only for RKK item 0 or the kept
    // values. The command's source is remembered after that check, so it is recorded all the same.
    XrInnerOperation_t mode_only;
    mode_only.mode_given = 1;
    mode_only.mode = 4;
    unit->Operate(mode_only, OpSource_t{3, 0, 0});
    EXPECT_TRUE(Frames().empty());
    EXPECT_EQ(unit->GetLastModeCommand().source.kind, 3);  // still recorded

    XrInnerOperation_t rkk;
    rkk.rkk_given[0] = 1;
    rkk.rkk_value[0] = 0;
    // Item 1 is given with a differing value to show that Operate copies only item 0 into the RKK
    // record.
    rkk.rkk_given[1] = 1;
    rkk.rkk_value[1] = 0;
    unit->Operate(rkk, OpSource_t{});
    ASSERT_EQ(Frames().size(), 1u);
    uint8_t record[3];
    unit->GetRkk(record);
    EXPECT_EQ(record[0], 0);
    EXPECT_EQ(record[1], 1);  // items 1 and 2 are not taken
}

TEST_F(ArvenaUnitTest, SettingCommandBytes) {
    TestArvena* unit = Running(0, 0x04);  // V 2, W 2
    // The fields are U, V and W, followed by their three apply flags. U 3 is applied alone, so
    // byte 26 stays 0x00, which differs from the 0x80 that V 1 with W 1 would give.
    unit->ExecSetting(XrArvenaSetting_t{3, 0, 0, 1, 0, 0, 0});
    unit->ExecSetting(XrArvenaSetting_t{0, 2, 4, 0, 1, 1, 0});
    // Only W is applied, so V 2 comes from the polled block: 0x80 + 1 * 3 + 0 = 0x83. Sending V as
    // 0 from the command would change a setting nobody asked for.
    unit->ExecSetting(XrArvenaSetting_t{0, 0, 1, 0, 0, 1, 0});  // V stays the unit's
    unit->ExecSetting(XrArvenaSetting_t{1, 1, 1, 0, 0, 0, 0});  // nothing applied
    const auto frames = Frames();
    // Four commands give three frames, since one without an apply flag is not sent.
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0][25], 0xB0);
    EXPECT_EQ(frames[0][26], 0x00);
    EXPECT_EQ(frames[1][26], 0x85);
    EXPECT_EQ(frames[2][26], 0x83);
    EXPECT_EQ(frames[2][15], 0x80);
}

TEST_F(ArvenaUnitTest, ValueCommandAndExtendedSettingFrames) {
    TestArvena* unit = Running();
    unit->ExecValueCmd(XrArvenaValueCmd_t{1, 2, -3.04f, 0, 1, 0});
    // The reply's setting starts at byte 6: 100 - 96 = 4, 0x21 splits into 2 and 1, and 0x02
    // stands for 3.
    unit->OnSettingReply(
        XrReport<9>(std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 100, 0x21, 0x02}.data(), 9));
    EXPECT_TRUE(unit->GetExtSetting() == (XrArvenaExtSetting_t{1, 4, 2, 3}));
    unit->SendExtSetting(XrArvenaExtSetting_t{1, 200, 1, 0});
    // Sending has marked the stored reply as out of date, so the default is returned until the
    // unit replies again.
    EXPECT_TRUE(unit->GetExtSetting() == (XrArvenaExtSetting_t{}));
    const auto frames = Frames();
    ASSERT_EQ(frames.size(), 2u);
    // After the six header bytes come 0x83 (first field 1 and the whole part 3), 0x40 (negative,
    // no tenths), 0x08 and the second field less one.
    const std::vector<uint8_t> value{0xA5, 4, kAddress + 1, 0x14, 0x05, 0x45, 0x83, 0x40, 0x08, 1};
    EXPECT_EQ(frames[0], value);
    const std::vector<uint8_t> ext{0xA5, 4, kAddress + 1, 0x14, 0x04, 0xF7, 0x28, 0x11, 0x0F};
    EXPECT_EQ(frames[1], ext);
}

TEST_F(ArvenaUnitTest, RequestsOfTheKindsOwn) {
    TestArvena* unit = Running();
    unit->RequestSetting(XrArvenaSetting_t{2, 1, 4, 1, 0, 1, 0});
    unit->RequestValueCmd(XrArvenaValueCmd_t{0, 1, 21.5f, 0, 0, 0});
    const auto setting = Requests(kOpReqXrArvenaSettingKind);
    ASSERT_EQ(setting.size(), 1u);
    // The kind and the point's id take eight bytes and the setting structure 16, so U is at offset
    // 8 and its apply flag at 8 + 12 = 20. Changing the structure's layout moves these offsets for
    // the receiver too.
    EXPECT_EQ(setting[0].Size(), 24);
    EXPECT_EQ(setting[0].Int(4), 1);
    EXPECT_EQ(setting[0].Int(8), 2);
    EXPECT_EQ(setting[0].Byte(20), 1);
    const auto value = Requests(kOpReqXrArvenaValueCmdKind);
    ASSERT_EQ(value.size(), 1u);
    EXPECT_EQ(value[0].Size(), 32);
}

}  // namespace
