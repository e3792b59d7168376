// The operation requests byte for byte as the operation task receives them:
// every kind's size and fields, the operation record's byte form, and the
// end of a command whose task is absent.
#include "points/core/requests/op_requests.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "points/core/requests/captured_channels_test_support.h"

namespace {

// The bytes a request should have: zeros of its size with fields set.
class Expected {
public:
    explicit Expected(size_t size) : bytes_(size) {}
    // Writes the low byte first by shifting, independent of the code under test and of the host.
    // Negative fields are given as their unsigned pattern. at() throws on an offset beyond the
    // size, so a wrong expectation fails the test instead of writing past the end.
    Expected& Int(size_t at, uint32_t value) {
        for (int k = 0; k < 4; ++k) {
            bytes_.at(at + k) = static_cast<uint8_t>(value >> (8 * k));
        }
        return *this;
    }
    Expected& Byte(size_t at, uint8_t value) {
        bytes_.at(at) = value;
        return *this;
    }
    std::vector<uint8_t> bytes_;
};

// One row of the table: the call to make and the whole message it should leave. The title names
// the row when a check fails.
struct Case {
    const char* title;
    std::function<void(const CPntTask&)> post;
    Expected expected;
};

// Bytes that no row sets are expected to be zero, so a stray write or an unfilled gap fails as
// surely as a wrong field.
TEST(OpRequestsTest, EveryKindIsPostedWithItsSizeAndFields) {
    const uint8_t arvena_setting[kXrArvenaSettingSize] = {1, 0, 0, 0, 2, 0, 0, 0,
                                                          4, 0, 0, 0, 1, 0, 1, 0};
    // The command bytes run from 0xA0 to 0xB7, all different, so a shifted, swapped or shortened
    // copy shows up.
    uint8_t value_cmd[kXrArvenaValueCmdSize] = {};
    for (int k = 0; k < kXrArvenaValueCmdSize; ++k) {
        value_cmd[k] = static_cast<uint8_t>(0xA0 + k);
    }
    Expected value_cmd_bytes = Expected(32).Int(0, 13).Int(4, 77);
    for (int k = 0; k < kXrArvenaValueCmdSize; ++k) {
        value_cmd_bytes.Byte(8 + k, static_cast<uint8_t>(0xA0 + k));
    }
    // The Byte(32, 1) in the rows of kinds 5 to 8 is the flag of the default source: the source
    // starts at 24 and its flag lies 8 bytes in.
    const Case cases[] = {
        {"on/off",
         [](const CPntTask& t) {
             // Unlike the value requests, the source is the caller's: kind 20 goes to byte 24, id
             // -3 to 28 as 0xFFFFFFFD, and flag 0 leaves byte 32 zero.
             ReqPointOnOff(77, OpSource_t{20, -3, 0}, t, 1, 4, 9);
         },
         Expected(36).Int(0, 0).Int(4, 77).Int(8, 1).Int(12, 4).Int(16, 9).Byte(24, 20).Int(
             28, 0xFFFFFFFD)},
        {"lighting value", [](const CPntTask& t) { ReqNLightValue(t, 77, 55); },
         Expected(36).Int(0, 5).Int(4, 77).Int(8, 55).Byte(32, 1)},
        {"outdoor unit command", [](const CPntTask& t) { ReqXrOuterCmd(t, 77, 2); },
         Expected(36).Int(0, 6).Int(4, 77).Int(8, 2).Byte(32, 1)},
        {"inner mode", [](const CPntTask& t) { ReqXrInnerMode(t, 77, 512); },
         Expected(36).Int(0, 7).Int(4, 77).Int(8, 512).Byte(32, 1)},
        {"analog output: the value as a float",
         [](const CPntTask& t) { ReqAnalogOutput(t, 77, -2.5f); },
         Expected(36).Int(0, 8).Int(4, 77).Int(8, 0xC0200000).Byte(32, 1)},
        {"ventilation setting",
         [](const CPntTask& t) {
             // The negative amount checks the sign: -56 is 0xFFFFFFC8 as 32 bits.
             ReqXrVentSetting(t, 77, XrVentSetting_t{1, 4096, 0, -56});
         },
         Expected(24).Int(0, 9).Int(4, 77).Int(8, 1).Int(12, 4096).Int(16, 0).Int(20, 0xFFFFFFC8)},
        {"chiller setting", [](const CPntTask& t) { ReqXrChillerSetting(t, 77, 0x01000100); },
         Expected(12).Int(0, 10).Int(4, 77).Int(8, 0x01000100)},
        {"air-handling setting", [](const CPntTask& t) { ReqXrAirhanSetting(t, 77, 1, 245); },
         Expected(16).Int(0, 11).Int(4, 77).Int(8, 1).Int(12, 245)},
        {"desiccant setting", [&](const CPntTask& t) { ReqXrArvenaSetting(t, 77, arvena_setting); },
         Expected(24).Int(0, 12).Int(4, 77).Int(8, 1).Int(12, 2).Int(16, 4).Byte(20, 1).Byte(22,
                                                                                             1)},
        {"desiccant value command",
         [&](const CPntTask& t) { ReqXrArvenaValueCmd(t, 77, value_cmd); }, value_cmd_bytes},
    };
    for (const Case& c : cases) {
        // A fresh object for each row starts with no messages. It must exist before
        // GetOperationTask is called, since it is the registry in which that task is found.
        CCapturedChannels channels;
        c.post(GetOperationTask());
        ASSERT_EQ(channels.messages.size(), 1u) << c.title;
        EXPECT_EQ(channels.messages[0].channel, TaskChannel::kOperation) << c.title;
        EXPECT_EQ(channels.messages[0].bytes, c.expected.bytes_) << c.title;
        // Reads the kind back from the posted message, which ties the size table to what was
        // really sent.
        EXPECT_EQ(PntOpReqSize(channels.messages[0].Int(0)), channels.messages[0].Size())
            << c.title;
    }
}

// Sets fields across the record to distinct values and leaves others at their defaults, so both
// the offsets and the defaults are checked.
TEST(OpRequestsTest, OperationRequestCarriesTheRecordThenTheSource) {
    XrInnerOperation_t operation;
    operation.on_off = 2;
    operation.mode = 4;
    operation.set_point = 24.5f;
    operation.set_point_step = -1;
    operation.limits.cooling_limit_on = 1;
    // 28.0 is expected as 0x1C, 0 and -3.3 as 0x83, 3: the top bit holds the sign and the second
    // byte the tenths. The two limits left unset are expected as 0x80, 0.
    operation.limits.cooling_upper = TempValue_t::FromFloat(28.0f);
    operation.limits.heating_lower = TempValue_t::FromFloat(-3.3f);
    operation.on_off_given = 255;
    operation.rkk_value[2] = 7;
    operation.fan_step = 100;
    operation.setback_kind = 1;
    operation.limits_given = 1;
    // The last byte of the record: 55 in the record and 63 in the message, directly before the
    // source at 64.
    operation.carried[2] = 0x5A;
    CCapturedChannels channels;
    ReqXrOperation(GetOperationTask(), 300, operation, OpSource_t{6, 0x11223344, 1});
    ASSERT_EQ(channels.messages.size(), 1u);
    // Eight rows of eight bytes hold the head and the record, and the last row of twelve holds the
    // source. Point 300 is 0x12C, hence 0x2C, 1.
    const uint8_t expected[76] = {
        3,    0, 0,    0,    0x2C, 1,    0,    0,     // kind, point 300
        2,    0, 0,    0,    4,    0,    0,    0,     // on/off, mode
        0,    0, 0xC4, 0x41, 0xFF, 0xFF, 0xFF, 0xFF,  // 24.5, step -1
        1,    0, 0,    0,    0,    0,    0,    0,     // limit-on flags
        0x1C, 0, 0x80, 0,    0x80, 0,    0x83, 3,     // the four limits
        255,  0, 0,    0,    0,    0,    0,    0,     // record bytes 32..39
        7,    0, 0,    0,    0,    100,  0,    0,     // 40..47: RKK value 2, fan step at 45
        1,    0, 0,    0,    1,    0,    0,    0x5A,  // 48..55: setback kind, limits given
        6,    0, 0,    0,    0x44, 0x33, 0x22, 0x11, 1, 0, 0, 0,  // the source
    };
    EXPECT_EQ(channels.messages[0].bytes,
              std::vector<uint8_t>(std::begin(expected), std::end(expected)));
}

// Posts each request in pairs, first with the task given and then without, so messages 0 and 1
// must match, as must 2 and 3.
TEST(OpRequestsTest, TheOperationTaskIsLookedUpWhenNoTaskIsGiven) {
    CCapturedChannels channels;
    ReqAnalogOutput(GetOperationTask(), 12, 3.5f);
    ReqAnalogOutput(12, 3.5f);
    ReqNLightValue(GetOperationTask(), 12, 40);
    ReqNLightValue(12, 40);
    ASSERT_EQ(channels.messages.size(), 4u);
    EXPECT_EQ(channels.messages[0].bytes, channels.messages[1].bytes);
    EXPECT_EQ(channels.messages[2].bytes, channels.messages[3].bytes);
}

TEST(OpRequestsTest, KindsThatAreNeverPostedHaveNoSize) {
    // Covers a negative kind, the gaps in the numbering, the first number after the last kind, and
    // one far beyond.
    for (int32_t kind : {-1, 1, 2, 4, 14, 100}) {
        EXPECT_EQ(PntOpReqSize(kind), 0) << kind;
    }
    // Nothing of such a request is written, so nothing can pass its end.
    PntOpReq_t request(4, 9);
    request.PutInt(8, 1);
    EXPECT_EQ(request.Size(), 0);
}

// Covers two ways of having no task: first no registry is set, then one is set whose operation
// task is absent. Both must end the process with code 70.
TEST(OpRequestsDeathTest, CommandsEndTheProcessWhenTheOperationTaskIsAbsent) {
    // In this style GoogleTest starts the test program anew for each death check, so the exit
    // happens in a child process and the checks after it still run.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(GetOperationTask(), testing::ExitedWithCode(70), "");
    EXPECT_EXIT(ReqPointOnOff(5, OpSource_t{}, 1, 0, 1), testing::ExitedWithCode(70), "");
    EXPECT_EXIT(ReqAnalogOutput(5, 1.0f), testing::ExitedWithCode(70), "");
    EXPECT_EXIT(ReqNLightValue(5, 1), testing::ExitedWithCode(70), "");
    CCapturedChannels channels;
    // The registry stays set here; only HasTask now answers false for this channel.
    channels.Remove(TaskChannel::kOperation);
    EXPECT_EXIT(ReqAnalogOutput(GetOperationTask(), 5, 1.0f), testing::ExitedWithCode(70), "");
}

}  // namespace
