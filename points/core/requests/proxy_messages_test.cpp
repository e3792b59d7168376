// The proxy messages byte for byte as the framework's proxy task receives
// them: the head of each, its payload, the unit it goes to, what
// PostProxyRequest refuses, and the end of a command whose task is absent.
#include "points/core/requests/proxy_messages.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "points/core/point_clock.h"
#include "points/core/requests/captured_channels_test_support.h"
#include "points/core/requests/task_lookups.h"

namespace {

// Every head built under the fixture's clock carries this value at byte 12, which makes the time
// stamp as predictable as the other bytes.
constexpr int32_t kMadeAt = 0x5F000000;

// Both parts of the fixture are needed for a byte comparison: the fixed clock makes the heads
// repeatable, and channels_ stands in for the empty registry, under which a command would end the
// process instead of leaving a message to look at.
class ProxyMessagesTest : public testing::Test {
protected:
    void SetUp() override {
        SetPointClock([] { return kMadeAt; });
    }
    // The clock is shared by the whole process, so it is taken out again before another test can
    // read kMadeAt from it.
    void TearDown() override { SetPointClock(nullptr); }
    CCapturedChannels channels_;
};

// The bytes a message should have: its head, then zeros to its size, with
// further fields set.
class Expected {
public:
    // The vector starts as zeros, so whatever a case does not set is expected to be zero. The head
    // takes four integers at bytes 0, 4, 8 and 12; its data words follow from byte 16, and an
    // appended payload starts at byte 32.
    Expected(size_t size, int32_t number, int32_t value) : bytes_(size) {
        Int(0, static_cast<uint32_t>(size)).Int(4, number).Int(8, value).Int(12, kMadeAt);
    }
    // Writes the value lowest byte first, whatever the host's byte order: 0x41D00000 at 40 becomes
    // 00 00 D0 41 in bytes 40 to 43. The checked at() throws when a field would lie outside the
    // message, and returning the object lets the fields be chained.
    Expected& Int(size_t at, uint32_t value) {
        for (int k = 0; k < 4; ++k) {
            bytes_.at(at + k) = static_cast<uint8_t>(value >> (8 * k));
        }
        return *this;
    }
    std::vector<uint8_t> bytes_;
};

// Each row sends one message and compares it whole, so a field at the wrong offset, a wrong size
// or a stray non-zero byte fails the row.
TEST_F(ProxyMessagesTest, EveryMessageIsSentWithItsHeadAndPayload) {
    XrInnerOperation_t operation;
    operation.on_off = 1;
    operation.set_point = 26.0f;
    operation.on_off_given = 1;
    operation.fan_step = 2;
    // The size is the 32-byte head plus the 56-byte record. on_off lies at record offset 0, so at
    // byte 32, and set_point at offset 8, so at byte 40, where 26.0f has the bits 0x41D00000.
    Expected operation_bytes = Expected(88, 104, 300).Int(32, 1).Int(40, 0x41D00000);
    // The limits start at record offset 16, and their four two-byte temperatures follow two
    // integers, at offset 8 within them. The first one is therefore at byte 56 and the others at
    // 58, 60 and 62.
    operation_bytes.bytes_[32 + 16 + 8] = 0x80;  // the default limits read 0.0
    operation_bytes.bytes_[32 + 16 + 10] = 0x80;
    operation_bytes.bytes_[32 + 16 + 12] = 0x80;
    operation_bytes.bytes_[32 + 16 + 14] = 0x80;
    // Offsets 32 and 45 of the record are on_off_given and fan_step. The flags for the set point
    // and the fan step stay 0 although both values are sent: the record travels as it is, without
    // its values being filtered by their flags.
    operation_bytes.bytes_[32 + 32] = 1;
    operation_bytes.bytes_[32 + 45] = 2;
    uint8_t outer_record[kXrOuterRecordSize];
    Expected outer_bytes(56, 12008, 300);
    // Counting from 1 gives neighbouring bytes different, non-zero values, so a shifted or swapped
    // byte cannot pass for a correct one.
    for (int k = 0; k < kXrOuterRecordSize; ++k) {
        outer_record[k] = static_cast<uint8_t>(k + 1);
        outer_bytes.bytes_[32 + k] = static_cast<uint8_t>(k + 1);
    }
    // Short commands put their arguments into the head's data words and stay at 32 bytes; the
    // others append a payload and grow by its size, as 36 for one integer. Negative arguments
    // appear in two's complement, -15 as 0xFFFFFFF1. Port communication repeats the unit at byte
    // 16, has the port at byte 20, and its flag at byte 24 is inverted: 1 for off, 0 for on.
    const struct {
        const char* title;
        std::function<void()> send;
        int32_t unit;
        Expected expected;
    } cases[] = {
        {"on/off on", [] { PostProxyOnOff(2, 300, 1); }, 2, Expected(32, 101, 300).Int(16, 1)},
        {"on/off: any other value is off", [] { PostProxyOnOff(2, 300, 7); }, 2,
         Expected(32, 101, 300)},
        {"a kind's own message", [] { PostProxyPointValue(2, 9001, 300, -4); }, 2,
         Expected(32, 9001, 300).Int(16, 0xFFFFFFFC)},
        {"operation", [&] { PostProxyXrOperation(3, 300, operation); }, 3, operation_bytes},
        {"analog value as a float", [] { PostProxyAnalogValue(1, 300, 21.5f); }, 1,
         Expected(32, 107, 300).Int(16, 0x41AC0000)},
        {"air-handling setting", [] { PostProxyXrAirhanSetting(1, 300, 1, -15); }, 1,
         Expected(40, 111, 300).Int(32, 1).Int(36, 0xFFFFFFF1)},
        {"chiller setting", [] { PostProxyXrChillerSetting(1, 300, 0x01000100); }, 1,
         Expected(36, 112, 300).Int(32, 0x01000100)},
        {"ventilation setting",
         [] {
             // The four integers go out in declaration order from byte 32, which makes the message
             // 32 + 16 = 48 bytes long.
             PostProxyXrVentSetting(1, 300, XrVentSetting_t{1, 2, 1, 4});
         },
         1, Expected(48, 114, 300).Int(32, 1).Int(36, 2).Int(40, 1).Int(44, 4)},
        {"port communication off", [] { PostProxyPortComm(3, 6, 0); }, 3,
         Expected(32, 12004, 0).Int(16, 3).Int(20, 6).Int(24, 1)},
        {"port communication on", [] { PostProxyPortComm(3, 6, 1); }, 3,
         Expected(32, 12004, 0).Int(16, 3).Int(20, 6)},
        {"outdoor unit value", [] { PostProxyXrOuterValue(1, 300, 2); }, 1,
         Expected(32, 12007, 300).Int(20, 2)},
        {"outdoor unit record", [&] { PostProxyXrOuterData(1, 300, outer_record); }, 1,
         outer_bytes},
    };
    for (const auto& c : cases) {
        // Without this, messages[0] below would still be the message of the first row.
        channels_.messages.clear();
        c.send();
        // An assertion rather than an expectation, because the next line indexes the list and must
        // not run when nothing was posted.
        ASSERT_EQ(channels_.messages.size(), 1u) << c.title;
        const PostedMessage& m = channels_.messages[0];
        EXPECT_EQ(m.channel, TaskChannel::kProxyRequest) << c.title;
        EXPECT_EQ(m.unit, c.unit) << c.title;
        EXPECT_EQ(m.bytes, c.expected.bytes_) << c.title;
    }
}

// The fields are filled with other values first, so the test shows that the function resets a used
// head and does not lean on the defaults of a new one.
TEST_F(ProxyMessagesTest, InitProxyMsgHeaderStampsTheTime) {
    ProxyMsgHeader_t header;
    header.size = 99;
    header.number = 5;
    header.data[3] = 8;
    InitProxyMsgHeader(header);
    EXPECT_EQ(header.size, 32);
    EXPECT_EQ(header.number, 0);
    EXPECT_EQ(header.value, 0);
    EXPECT_EQ(header.time, kMadeAt);
    for (int32_t word : header.data) {
        EXPECT_EQ(word, 0);
    }
}

// A message is posted when its size field lies between 32 and 32 plus the payload's length. With 8
// payload bytes, 40 is the last size accepted and 41 is dropped; a size of 36 sends just the first
// 4 of them. The two extreme integers check that the comparison holds at the ends of the range.
TEST_F(ProxyMessagesTest, PostProxyRequestSendsWhatTheSizeFieldCounts) {
    const uint8_t payload[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    const struct {
        int32_t size;
        size_t payload_size;
        int32_t posted;  // -1: dropped
    } cases[] = {
        {28, 0, -1},                                          // shorter than the head
        {INT32_MIN, 8, -1}, {32, 0, 32},        {32, 8, 32},  // the size field decides
        {36, 8, 36},        {40, 8, 40},        {41, 8, -1},  // would read past the payload
        {40, 4, -1},        {INT32_MAX, 8, -1},
    };
    for (const auto& c : cases) {
        channels_.messages.clear();
        ProxyMsgHeader_t header;
        InitProxyMsgHeader(header);
        // Set after the initialisation, which would put the size back to 32.
        header.size = c.size;
        header.number = 9000;
        // The span can be shorter than the array. In the row {40, 4} the array does hold 8 bytes,
        // yet the message must be dropped because only 4 were handed over.
        PostProxyRequest(4, &header, std::span<const uint8_t>(payload, c.payload_size));
        if (c.posted < 0) {
            EXPECT_TRUE(channels_.messages.empty()) << c.size << " " << c.payload_size;
            continue;
        }
        ASSERT_EQ(channels_.messages.size(), 1u) << c.size;
        const PostedMessage& m = channels_.messages[0];
        EXPECT_EQ(m.Size(), c.posted);
        EXPECT_EQ(m.Int(0), c.size);
        EXPECT_EQ(m.Int(4), 9000);
        // For a posted size of 36 this compares bytes 32 to 35 with payload[0] to payload[3]; for
        // 32 it does not run.
        for (int32_t k = 32; k < c.posted; ++k) {
            EXPECT_EQ(m.Byte(k), payload[k - 32]);
        }
    }
    // The last row is a dropped one and left the list empty, so the check below speaks for the
    // null head alone. A row added at the end should keep that so.
    PostProxyRequest(4, nullptr);
    EXPECT_TRUE(channels_.messages.empty());
}

// This test does without the fixture on purpose: a capturing registry would provide the task, and
// the commands would return.
TEST(ProxyMessagesDeathTest, CommandsEndTheProcessWhenTheProxyRequestTaskIsAbsent) {
    // In this style the child process runs the test binary anew up to the death statement, instead
    // of going on from a fork of a process that may have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(GetProxyRequestTask(), testing::ExitedWithCode(70), "");
    const std::function<void()> commands[] = {
        [] { PostProxyXrOperation(1, 5, XrInnerOperation_t{}); },
        [] { PostProxyAnalogValue(1, 5, 1.0f); },
        [] { PostProxyPortComm(1, 0, 0); },
    };
    // Each command ends a child process only, so the loop goes on to the next one.
    for (const auto& command : commands) {
        EXPECT_EXIT(command(), testing::ExitedWithCode(70), "");
    }
}

}  // namespace
