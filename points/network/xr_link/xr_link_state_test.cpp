// The link state of the network adaptor's analog and pulse points: the
// steps of a data frame and of the communication report, and what applying
// a state does to the point's communication.
#include "points/network/xr_link/xr_link_state.h"

#include <gtest/gtest.h>

#include "points/network/base/xr_test_point.h"

namespace {

// The link in state `from`, reached through the steps a point takes.
CXrLinkState LinkIn(int32_t from) {
    CXrLinkState link;
    if (from == 1 || from == 3) {
        link.Change(link.AfterData());
    }
    if (from == 2 || from == 3) {
        link.Change(link.AfterComm(CommState::kNormal));
    }
    return link;
}

TEST(XrLinkState, DataAndCommunicationEachSetTheirHalf) {
    struct Case {
        int32_t from, after_data, after_comm_up, after_comm_down;
    };
    const Case cases[] = {{0, 1, 2, 0}, {1, 1, 3, 0}, {2, 3, 2, 0}, {3, 3, 3, 0}};
    for (const Case& c : cases) {
        const CXrLinkState link = LinkIn(c.from);
        ASSERT_EQ(link.Get(), c.from);
        EXPECT_EQ(link.AfterData(), c.after_data) << c.from;
        EXPECT_EQ(link.AfterComm(CommState::kNormal), c.after_comm_up) << c.from;
        EXPECT_EQ(link.AfterComm(CommState::kLost), c.after_comm_down) << c.from;
        EXPECT_EQ(link.AfterComm(CommState::kNeverReported), c.after_comm_down) << c.from;
    }
}

TEST(XrLinkState, ApplyingActsOnlyOnAChange) {
    TestXrPoint point(kTypeXrPi, 1);
    CXrLinkState link;
    EXPECT_FALSE(ApplyXrLinkState(point, link, 1, true));
    EXPECT_EQ(point.GetCommState(),
              CommState::kNeverReported);  // data alone: the communication is not up
    EXPECT_TRUE(ApplyXrLinkState(point, link, 3, true));
    EXPECT_EQ(point.GetCommState(), CommState::kNormal);
    EXPECT_FALSE(ApplyXrLinkState(point, link, 3, true));  // no change: nothing more
    EXPECT_FALSE(ApplyXrLinkState(point, link, 0, true));
    EXPECT_EQ(point.GetCommState(), CommState::kLost);
}

TEST(XrLinkState, TheRemoteStepSetsTheCommunicationAtThreeAndZeroOnly) {
    TestXrPoint point(kTypeXrAi, 1);
    CXrLinkState link;
    TakeRemoteXrLink(point, link, 2);
    EXPECT_EQ(link.Get(), 2);
    EXPECT_EQ(point.GetCommState(), CommState::kNeverReported);
    TakeRemoteXrLink(point, link, 3);
    EXPECT_EQ(point.GetCommState(), CommState::kNormal);
    TakeRemoteXrLink(point, link, 0);
    EXPECT_EQ(point.GetCommState(), CommState::kLost);
}

}  // namespace
