#include "points/kind/comm_change.h"

#include <gtest/gtest.h>

#include "points/core/point_test_support.h"

namespace {

// A point that lost its communication with error code 5 (the state last
// reported) and now has 7; `at_one` puts its communication back to 1
// without any report.
void LoseWithError(TestPoint& point, bool at_one) {
    point.SetCommState(1);
    point.SetErrorCode(5);
    point.SetCommState(0);
    point.SetErrorCode(7);
    if (at_one) {
        point.SetCommState(1);
    }
}

TEST(CommChangeTest, TheReturnReportsTheErrorCodeAgainstTheOneKeptAtTheLoss) {
    struct Case {
        const char* what;
        bool at_one;
        int32_t state;
        CommRepeat repeat;
        bool returned;
        int32_t reported_state;
        int32_t comm_state;
    };
    const Case cases[] = {
        {"back from a loss", false, 1, CommRepeat::kIgnored, true, 7, 1},
        {"back from a loss, repeats reported", false, 1, CommRepeat::kReportedAgain, true, 7, 1},
        {"1 again, ignored", true, 1, CommRepeat::kIgnored, false, 5, 1},
        {"1 again, reported again", true, 1, CommRepeat::kReportedAgain, true, 7, 1},
        {"lost again", false, 0, CommRepeat::kIgnored, false, 5, 0},
        {"lost, repeats reported", true, 0, CommRepeat::kReportedAgain, false, 5, 0},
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
