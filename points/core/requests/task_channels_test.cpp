// The task channels of the points: the program's registry has no task, a
// registration post is then skipped and a command ends the process; the
// messages keep their little-endian layout.
#include "points/core/requests/task_channels.h"

#include <gtest/gtest.h>

#include "points/core/point_clock.h"
#include "points/core/requests/captured_channels_test_support.h"
#include "points/core/requests/task_requests.h"

namespace {

// No registry is installed here, so this is the program's own state: the false result tells the
// caller that nothing was posted, and the process lives on.
TEST(TaskChannelsTest, TheProgramHasNoTaskSoRegistrationPostsAreSkipped) {
    const int32_t message[3] = {1, 2, 3};
    for (TaskChannel channel :
         {TaskChannel::kOperation, TaskChannel::kProxyRequest, TaskChannel::kDigitalInput}) {
        EXPECT_FALSE(TaskChannels().HasTask(channel));
        EXPECT_FALSE(PostAtRegistration(channel, message, sizeof message));
    }
}

// One command for the operation channel and one for the proxy channel show that both end in the
// same exit code. Each runs in a child process, so the second is still reached.
TEST(TaskChannelsDeathTest, CommandsWithoutTheirTaskEndTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ReqPointOnOff(5, kPointRequestSource, 1, 0, 1), testing::ExitedWithCode(70), "");
    EXPECT_EXIT(PostProxyOnOff(1, 5, 1), testing::ExitedWithCode(70), "");
}

// The arguments have bytes that tell order and sign apart: -2 must appear as FE FF FF FF at byte
// 4, and 0x01020304 as 04 03 02 01 at byte 28. The three integers of the source close the record,
// from byte 24.
TEST(TaskChannelsTest, OperationRequestLayout) {
    CCapturedChannels channels;
    ReqPointOnOff(-2, OpSource_t{6, 0x01020304, 9}, 1, 7, 0x7FFFFFFF);
    ASSERT_EQ(channels.messages.size(), 1u);
    const PostedMessage& m = channels.messages[0];
    EXPECT_EQ(m.channel, TaskChannel::kOperation);
    const uint8_t expected[36] = {0, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0,
                                  7, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0,
                                  6, 0, 0, 0, 4,    3,    2,    1,    9, 0, 0, 0};
    EXPECT_EQ(m.bytes, std::vector<uint8_t>(std::begin(expected), std::end(expected)));
}

TEST(TaskChannelsTest, ProxyMessagesShorterThanTheirHeadAreDropped) {
    CCapturedChannels channels;
    SetPointClock([] { return 77; });
    ProxyMsgHeader_t message;
    InitProxyMsgHeader(message);
    EXPECT_EQ(message.time, 77);
    // Four bytes less than the head itself.
    message.size = 28;
    PostProxyRequest(1, &message);
    PostProxyRequest(1, nullptr);
    EXPECT_TRUE(channels.messages.empty());
    // A valid post after the two refused ones shows that the channel was working, so the empty
    // list above was due to the refusals.
    PostProxyOnOff(4, 9, 7);
    ASSERT_EQ(channels.messages.size(), 1u);
    EXPECT_EQ(channels.messages[0].unit, 4);
    EXPECT_EQ(channels.messages[0].Int(4), 101);
    EXPECT_EQ(channels.messages[0].Int(16), 0) << "only 1 is on";
    // There is no fixture here to take the fixed clock out.
    SetPointClock(nullptr);
}

}  // namespace
