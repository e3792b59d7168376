/*
 * Runs a table of communication reports against fresh points and checks the return value, the
 * reported error code and the final state. LoseWithError prepares each point, then TakeCommReturn
 * gets the case's state and repeat rule.
 */
#include "points/kind/comm_change.h"

#include <gtest/gtest.h>

#include "points/core/point_test_support.h"

namespace {

// A point that lost its communication with error code 5 (the state last
// reported) and now has 7; `at_one` puts its communication back to 1
// without any report.
void LoseWithError(TestPoint& point, bool at_one) {
    point.SetCommState(CommState::kNormal);
    // Code 5 is set while communicating and 7 only after the loss, so the reported state later
    // shows whether the return's reports ran: 7 if they did, 5 if not.
    point.SetErrorCode(5);
    point.SetCommState(CommState::kLost);
    point.SetErrorCode(7);
    if (at_one) {
        point.SetCommState(CommState::kNormal);
    }
}

TEST(CommChangeTest, TheReturnReportsTheErrorCodeAgainstTheOneKeptAtTheLoss) {
    struct Case {
        const char* what;
        bool at_one;
        CommState state;
        CommRepeat repeat;
        bool returned;
        int32_t reported_state;
        CommState comm_state;
    };
    // With at_one the point already stands at kNormal: kIgnored finds equal states, returns false
    // and leaves 5, while kReportedAgain skips that comparison, returns true and reports 7.
    const Case cases[] = {
        {"back from a loss", false, CommState::kNormal, CommRepeat::kIgnored, true, 7,
         CommState::kNormal},
        {"back from a loss, repeats reported", false, CommState::kNormal,
         CommRepeat::kReportedAgain, true, 7, CommState::kNormal},
        {"1 again, ignored", true, CommState::kNormal, CommRepeat::kIgnored, false, 5,
         CommState::kNormal},
        {"1 again, reported again", true, CommState::kNormal, CommRepeat::kReportedAgain, true, 7,
         CommState::kNormal},
        {"lost again", false, CommState::kLost, CommRepeat::kIgnored, false, 5, CommState::kLost},
        {"lost, repeats reported", true, CommState::kLost, CommRepeat::kReportedAgain, false, 5,
         CommState::kLost},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestPoint point;
        LoseWithError(point, c.at_one);
        EXPECT_EQ(TakeCommReturn(point, c.state, c.repeat), c.returned);
        EXPECT_EQ(point.GetReportedState(), c.reported_state);
        EXPECT_EQ(point.GetCommState(), c.comm_state);
    }
}

}  // namespace
