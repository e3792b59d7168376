/*
 * Checks dates through one text form that shows year, month, day and weekday together, so a stale
 * weekday fails a comparison as a wrong day does. The cases cover normalising, the fatal and
 * checked entries, packed dates, day steps at both ends of the range and across clock changes, and
 * the exchange with CUtlTime. Tests that need a particular process zone set it themselves, and the
 * fixture puts it back to UTC.
 */
#include "foundation/time/utl_date.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/time_zone.h"

namespace {

std::string Text(const CUtlDate& d) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d w%d", d.GetYear(), d.GetMonth(), d.GetDay(),
                  d.GetWeekday());
    return text;
}

class UtlDateTest : public testing::Test {
protected:
    // The process zone is global state, so it is reset on both sides of a test; otherwise a zone
    // set in one test would shift the next one's dates.
    void SetUp() override { platform::SetProcessTimeZone(0); }
    void TearDown() override { platform::SetProcessTimeZone(0); }
};

TEST_F(UtlDateTest, ConstructorNormalisesWithWeekday) {
    struct Case {
        int32_t year, month, day;
        const char* text;
    };
    const Case cases[] = {
        {2013, 2, 29, "2013-03-01 w5"},  {2024, 2, 29, "2024-02-29 w4"},
        {2026, 12, 17, "2026-12-17 w4"}, {2013, 4, 31, "2013-05-01 w3"},
        {1970, 1, 1, "1970-01-01 w4"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text(CUtlDate(c.year, c.month, c.day)), c.text);
        EXPECT_EQ(Text(MakeDateFromYmd(
                      {c.year, static_cast<uint8_t>(c.month), static_cast<uint8_t>(c.day)})),
                  c.text);
    }
    // Outside the 32-bit range the given fields stay, weekday unknown.
    EXPECT_EQ(Text(CUtlDate(1960, 5, 6)), "1960-05-06 w255");
    // The year is too large for 16 bits and is clamped to 65535, while month and day stay as
    // given.
    EXPECT_EQ(Text(CUtlDate(100000, 5, 6)), "65535-05-06 w255");
}

TEST(UtlDateDeathTest, InvalidFieldsEndTheProcessUnlessChecked) {
    struct Case {
        int32_t year, month, day;
    };
    const Case invalid[] = {{2013, 13, 1}, {2013, 0, 1}, {-1, 1, 1}, {2013, 1, 0}, {2013, 1, 32}};
    for (const Case& c : invalid) {
        // EXPECT_EXIT runs the statement in a child process, so the loop goes on after the fatal
        // exit, which is expected to have code 70.
        EXPECT_EXIT(CUtlDate(c.year, c.month, c.day), testing::ExitedWithCode(70), "");
        EXPECT_FALSE(CUtlDate::MakeChecked(c.year, c.month, c.day).has_value());
    }
    ASSERT_TRUE(CUtlDate::MakeChecked(2013, 2, 29).has_value());
    EXPECT_EQ(Text(*CUtlDate::MakeChecked(2013, 2, 29)), "2013-03-01 w5");
}

TEST(UtlDateDeathTest, PackedDateNeedsMonthAndDay) {
    CUtlDate d(2020, 1, 1);
    d.SetPacked({2099, 12, 31});
    EXPECT_EQ(Text(d), "2099-12-31 w255");
    const PackedDate_t bad[] = {{2020, 0, 1}, {2020, 13, 1}, {2020, 1, 0}, {2020, 1, 32}};
    for (const PackedDate_t& p : bad) {
        EXPECT_EXIT(d.SetPacked(p), testing::ExitedWithCode(70), "");
        EXPECT_FALSE(d.TrySetPacked(p));
        EXPECT_EQ(Text(d), "2099-12-31 w255");
    }
    // February 30 passes the packed check, which looks at month and day separately, and it is kept
    // without being carried into March.
    EXPECT_TRUE(d.TrySetPacked({2021, 2, 30}));
    EXPECT_EQ(Text(d), "2021-02-30 w255");
}

TEST_F(UtlDateTest, SetDateChecksNothingButTheRange) {
    CUtlDate d(2020, 1, 1);
    // Month 14 of 2020 carries over into February 2021.
    EXPECT_EQ(d.SetDate(2020, 14, 1), 1);
    EXPECT_EQ(Text(d), "2021-02-01 w1");
    // Day 0 is the day before March 1, which is February 29 in a leap year.
    EXPECT_EQ(d.SetDate(2020, 3, 0), 1);
    EXPECT_EQ(Text(d), "2020-02-29 w6");
    // Noon on 1969-12-31 is before second 0 and noon on 2038-01-20 is after the last 32-bit
    // second. Year INT32_MIN is refused earlier, because its count from 1900 does not fit 32 bits.
    const int32_t out_of_range[][3] = {
        {1969, 12, 31}, {2038, 1, 20}, {INT32_MIN, 1, 1}, {INT32_MAX, 1, 1}, {2000, INT32_MIN, 1}};
    for (const auto& f : out_of_range) {
        EXPECT_EQ(d.SetDate(f[0], f[1], f[2]), 0);
        EXPECT_EQ(Text(d), "2020-02-29 w6");
    }
}

TEST_F(UtlDateTest, DayArithmeticStaysInRange) {
    const CUtlDate d(1970, 1, 2);
    // Noon on January 2 is second 129600; five days less is negative and is clamped to 0, which is
    // January 1.
    EXPECT_EQ(Text(d.SubDays(5)), "1970-01-01 w4");
    EXPECT_EQ(Text(d.AddDays(-5)), "1970-01-01 w4");
    EXPECT_EQ(Text(d.AddDays(INT32_MAX)), "2038-01-19 w2");
    // Taking away INT32_MIN days is a step forward, so it meets the upper clamp.
    EXPECT_EQ(Text(d.SubDays(INT32_MIN)), "2038-01-19 w2");
    EXPECT_EQ(Text(CUtlDate(2024, 2, 28).AddDays(2)), "2024-03-01 w5");
    // A date outside the range does not move.
    CUtlDate far(2020, 1, 1);
    far.SetPacked({2100, 1, 1});
    EXPECT_EQ(Text(far.AddDays(1)), "2100-01-01 w255");
}

TEST_F(UtlDateTest, DaysStepOverDaylightChanges) {
    // The clocks change on 2024-03-31 and 2024-10-27, and both walks cross such a day. A step of
    // 86400 seconds can then land an hour off noon, which is still the neighbouring day.
    const platform::ProcessDstRule start{3, 5, 0, 2};
    const platform::ProcessDstRule end{10, 5, 0, 3};
    platform::SetProcessTimeZone(-60, &start, &end);
    CUtlDate d(2024, 3, 30);
    const char* expected[] = {"2024-03-30 w6", "2024-03-31 w0", "2024-04-01 w1"};
    for (const char* e : expected) {
        EXPECT_EQ(Text(d++), e);
    }
    d = CUtlDate(2024, 10, 28);
    const char* back[] = {"2024-10-28 w1", "2024-10-27 w0", "2024-10-26 w6"};
    for (const char* e : back) {
        EXPECT_EQ(Text(d--), e);
    }
}

TEST_F(UtlDateTest, ToTimeFallsBackToMidnight) {
    platform::SetProcessTimeZone(-540);
    CUtlTime t;
    EXPECT_EQ(CUtlDate(2026, 12, 17).ToTime(8, 15, t), 1);
    // 08:15 nine hours ahead of UTC is 23:15 UTC on the day before.
    EXPECT_EQ(t.GetSeconds(), 1797462900);
    // 2038-01-19 23:00 local lies beyond the 32-bit range, its midnight not.
    EXPECT_EQ(CUtlDate(2038, 1, 19).ToTime(23, 0, t), 0);
    EXPECT_EQ(t.GetHour(), 0);
    EXPECT_EQ(t.GetDay(), 19);
}

TEST_F(UtlDateTest, DateOfATimeTakesItsFields) {
    // The same second as in the test above, broken down in UTC, falls on December 16; the weekday
    // is 0 because the time was made from seconds.
    EXPECT_EQ(Text(CUtlDate(CUtlTime(1797462900))), "2026-12-16 w0");
    CUtlTime t;
    ASSERT_EQ(t.Set(2026, 12, 17, 8, 15), 1);
    CUtlDate d(2000, 1, 1);
    d.SetFromTime(t);
    // Set fills in the weekday through the process zone, so here the date receives a real one,
    // Thursday.
    EXPECT_EQ(Text(d), "2026-12-17 w4");
}

}  // namespace
