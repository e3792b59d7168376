/*
 * Checks the zone record's evaluation, the calendar arithmetic and the process zone against each
 * other, against the C library's UTC breakdown and against hand-worked instants. Most expectations
 * go through Text, which turns calendar fields into one readable string, and Utc, which turns a
 * written date into seconds. The zone record is passed to each call, while the process zone is
 * state shared by the whole process. Tests that convert in the process zone therefore set it first
 * and put it back to UTC at their end; the last test needs a process in which it was never set.
 */
#include "platform/time_zone.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>

#include "tests/support/host_fixtures.h"

namespace platform {
namespace {

// The saving is one hour ahead, as the process zone has it, so the same rules can be compared in
// both. The standard bias stays 0: with bias -60, winter is UTC+1 and summer UTC+2.
TimeZoneInfo MakeZone(int32_t bias, SystemTime start, SystemTime end) {
    TimeZoneInfo zone;
    zone.bias = bias;
    zone.daylight_date = start;
    zone.standard_date = end;
    zone.daylight_bias = -60;
    return zone;
}

// The year stays 0, which marks a yearly rule, and the week therefore goes into the day field.
// Minute, second and milliseconds stay 0.
SystemTime Rule(uint16_t month, uint16_t week, uint16_t weekday, uint16_t hour) {
    SystemTime rule;
    rule.month = month;
    rule.day = week;
    rule.day_of_week = weekday;
    rule.hour = hour;
    return rule;
}

// Takes a full year and month 1..12, unlike CalendarFields. The day count is 64-bit, so the
// product does not overflow for dates after 2038.
int64_t Utc(int year, int month, int day, int hour, int minute, int second) {
    return DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

// Shifts year and month back to their written form. A flag of 0 and a negative one print alike,
// and weekday and day of year are left out, so a test that cares about those must compare them
// itself.
std::string Text(const CalendarFields& f) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d%s", f.year + 1900,
                  f.month + 1, f.day, f.hour, f.minute, f.second, f.is_dst > 0 ? " dst" : "");
    return buffer;
}

// Bias is added to local time to give UTC, so zones east of Greenwich are negative. The end hour
// is in daylight time: 03:00 here is 01:00 UTC, the same UTC hour as the start at 02:00 standard
// time.
const TimeZoneInfo kCentralEurope = MakeZone(-60, Rule(3, 5, 0, 2), Rule(10, 5, 0, 3));
const TimeZoneInfo kUsEastern = MakeZone(300, Rule(3, 2, 0, 2), Rule(11, 1, 0, 2));
// The start month lies after the end month, which makes the saving run from October over New Year
// to April.
const TimeZoneInfo kSydney = MakeZone(-600, Rule(10, 1, 0, 2), Rule(4, 1, 0, 3));

TEST(CivilCalendarTest, MatchesTheLibraryUtcBreakdown) {
    // Every 7 hours and 13 seconds from 1901 to 2100 and some far years.
    for (int64_t s = -2208988800LL; s < 4102444800LL; s += 7 * 3600 + 13) {
        // The step of 25213 seconds has no common factor with 86400, so the samples drift through
        // the times of day instead of repeating a few.
        const time_t t = static_cast<time_t>(s);
        const struct tm* broken = std::gmtime(&t);
        ASSERT_NE(broken, nullptr) << s;
        // gmtime may hand out the same static buffer on each call, so the result is copied before
        // anything else runs.
        const struct tm expected = *broken;
        const CalendarFields f = CivilFromSeconds(s);
        ASSERT_EQ(f.year, expected.tm_year) << s;
        ASSERT_EQ(f.month, expected.tm_mon) << s;
        ASSERT_EQ(f.day, expected.tm_mday) << s;
        ASSERT_EQ(f.hour, expected.tm_hour) << s;
        ASSERT_EQ(f.minute, expected.tm_min) << s;
        ASSERT_EQ(f.second, expected.tm_sec) << s;
        ASSERT_EQ(f.weekday, expected.tm_wday) << s;
        ASSERT_EQ(f.year_day, expected.tm_yday) << s;
        // The way back must give the same second, also before 1970, where the day count is
        // negative but the time of day is not.
        ASSERT_EQ(DaysFromCivil(f.year + 1900, f.month + 1, f.day) * 86400 + f.hour * 3600 +
                      f.minute * 60 + f.second,
                  s);
    }
}

TEST(ZoneRuleTest, TransitionInstantsOnBothSides) {
    struct Case {
        const char* what;
        const TimeZoneInfo* zone;
        int64_t instant;     // the first second of the new offset
        const char* before;  // local time one second earlier
        const char* at;      // local time at the instant
    };
    // Each instant is the rule's local time plus the bias in force just before the change. The US
    // start is 02:00 plus 300 minutes, 07:00 UTC; its end is 02:00 plus 240, 06:00 UTC. Sydney's
    // end, 03:00 at UTC+11, falls at 16:00 UTC on the day before.
    const Case cases[] = {
        {"europe start 2024 (fifth Sunday)", &kCentralEurope, Utc(2024, 3, 31, 1, 0, 0),
         "2024-03-31 01:59:59", "2024-03-31 03:00:00 dst"},
        {"europe end 2024", &kCentralEurope, Utc(2024, 10, 27, 1, 0, 0), "2024-10-27 02:59:59 dst",
         "2024-10-27 02:00:00"},
        {"europe end 2025 (only four Sundays)", &kCentralEurope, Utc(2025, 10, 26, 1, 0, 0),
         "2025-10-26 02:59:59 dst", "2025-10-26 02:00:00"},
        {"us start 2024 (second Sunday)", &kUsEastern, Utc(2024, 3, 10, 7, 0, 0),
         "2024-03-10 01:59:59", "2024-03-10 03:00:00 dst"},
        {"us end 2024 (first Sunday)", &kUsEastern, Utc(2024, 11, 3, 6, 0, 0),
         "2024-11-03 01:59:59 dst", "2024-11-03 01:00:00"},
        {"south end 2024", &kSydney, Utc(2024, 4, 6, 16, 0, 0), "2024-04-07 02:59:59 dst",
         "2024-04-07 02:00:00"},
        {"south start 2024", &kSydney, Utc(2024, 10, 5, 16, 0, 0), "2024-10-06 01:59:59",
         "2024-10-06 03:00:00 dst"},
    };
    // Testing the second before as well as the instant itself pins the change to the exact second.
    for (const Case& c : cases) {
        EXPECT_EQ(Text(ZoneLocalFromUtc(c.instant - 1, *c.zone)), c.before) << c.what;
        EXPECT_EQ(Text(ZoneLocalFromUtc(c.instant, *c.zone)), c.at) << c.what;
    }
    // The southern saving spans New Year.
    EXPECT_EQ(Text(ZoneLocalFromUtc(Utc(2024, 12, 31, 13, 0, 0), kSydney)),
              "2025-01-01 00:00:00 dst");
    EXPECT_EQ(Text(ZoneLocalFromUtc(Utc(2024, 7, 1, 0, 0, 0), kSydney)), "2024-07-01 10:00:00");
}

TEST(ZoneRuleTest, RuleOutOfRangeMeansNoDaylightSaving) {
    const int64_t summer = Utc(2024, 7, 1, 12, 0, 0);
    // The unchanged zone must show saving here, or the 13:00 expected below would prove nothing.
    ASSERT_EQ(Text(ZoneLocalFromUtc(summer, kCentralEurope)), "2024-07-01 14:00:00 dst");

    struct Mutation {
        const char* what;
        void (*apply)(TimeZoneInfo&);
    };
    // One bad field in either rule is enough to drop the saving. In the last case both rules are
    // in range, but start and end coincide.
    const Mutation mutations[] = {
        {"start month 0", [](TimeZoneInfo& z) { z.daylight_date.month = 0; }},
        {"end month 13", [](TimeZoneInfo& z) { z.standard_date.month = 13; }},
        {"start week 0", [](TimeZoneInfo& z) { z.daylight_date.day = 0; }},
        {"end week 6", [](TimeZoneInfo& z) { z.standard_date.day = 6; }},
        {"start weekday 7", [](TimeZoneInfo& z) { z.daylight_date.day_of_week = 7; }},
        {"end hour 24", [](TimeZoneInfo& z) { z.standard_date.hour = 24; }},
        {"start minute 60", [](TimeZoneInfo& z) { z.daylight_date.minute = 60; }},
        {"absolute date", [](TimeZoneInfo& z) { z.daylight_date.year = 2024; }},
        {"both rules all zero", [](TimeZoneInfo& z) { z.daylight_date = z.standard_date = {}; }},
        {"same instant", [](TimeZoneInfo& z) { z.standard_date = z.daylight_date; }},
    };
    for (const Mutation& m : mutations) {
        // A new copy for each case, so that the changes do not add up.
        TimeZoneInfo zone = kCentralEurope;
        m.apply(zone);
        EXPECT_EQ(Text(ZoneLocalFromUtc(summer, zone)), "2024-07-01 13:00:00") << m.what;
    }
}

TEST(ZoneRuleTest, AnyBiasIsDefined) {
    TimeZoneInfo zone;
    // About 4083 years of minutes: added to 2038 this lands near the year 6121, and with the
    // opposite sign, from 1901, near -2181.
    zone.bias = INT32_MIN;
    const CalendarFields far = ZoneLocalFromUtc(INT32_MAX, zone);
    EXPECT_GT(far.year + 1900, 6000);
    zone.bias = INT32_MAX;
    EXPECT_LT(ZoneLocalFromUtc(INT32_MIN, zone).year + 1900, -2000);
    TimeZoneInfo wide = kCentralEurope;
    // The two biases together do not fit in 32 bits. The call only has to complete; its result is
    // not checked.
    wide.daylight_bias = INT32_MIN;
    wide.bias = INT32_MIN;
    (void)ZoneLocalFromUtc(0, wide);
}

// The process zone with the same rules must agree with the record's
// evaluation at every instant.
TEST(ZoneRuleTest, AgreesWithTheProcessZoneOfTheSameRules) {
    struct Case {
        const TimeZoneInfo* zone;
        ProcessDstRule start, end;
    };
    // These must repeat the rules of the zone constants, in the order month, week, weekday, hour.
    const Case cases[] = {
        {&kCentralEurope, {3, 5, 0, 2}, {10, 5, 0, 3}},
        {&kUsEastern, {3, 2, 0, 2}, {11, 1, 0, 2}},
        {&kSydney, {10, 1, 0, 2}, {4, 1, 0, 3}},
    };
    for (const Case& c : cases) {
        SetProcessTimeZone(c.zone->bias, &c.start, &c.end);
        // The counter is 64-bit, so the last step past INT32_MAX does not overflow.
        for (int64_t s = 0; s < INT32_MAX; s += 3 * 3600 + 7 * 60 + 11) {
            ASSERT_EQ(Text(ZoneLocalFromUtc(s, *c.zone)), Text(ProcessLocalFromSeconds(s)))
                << ProcessTimeZoneText() << " at " << s;
        }
    }
    SetProcessTimeZone(0);
}

TEST(ProcessZoneTest, ZoneTextFromBiasAndRules) {
    struct Case {
        int32_t bias;
        bool rules;
        const char* text;
    };
    // The text keeps the sign of the bias, also when the hour is 0, and shows minutes only when
    // there are some: -570 is 9 hours 30. Values beyond 1499 minutes are held there, INT32_MIN
    // included, whose negation has no 32-bit value.
    const Case cases[] = {
        {0, false, "LST+0"},
        {-540, false, "LST-9"},
        {-570, false, "LST-9:30"},
        {-30, false, "LST-0:30"},
        {300, false, "LST+5"},
        {100000, false, "LST+24:59"},
        {INT32_MIN, false, "LST-24:59"},
        {-60, true, "LST-1LDT,M3.5.0/2,M10.5.0/3"},
    };
    const ProcessDstRule start{3, 5, 0, 2};
    const ProcessDstRule end{10, 5, 0, 3};
    for (const Case& c : cases) {
        SetProcessTimeZone(c.bias, c.rules ? &start : nullptr, c.rules ? &end : nullptr);
        EXPECT_STREQ(ProcessTimeZoneText(), c.text) << c.bias;
    }
    // Each rule has one field out of range: month, week, weekday, hour, and a negative weekday,
    // which the signed fields allow.
    const ProcessDstRule bad_rules[] = {
        {0, 5, 0, 2}, {3, 6, 0, 2}, {3, 5, 7, 2}, {3, 5, 0, 24}, {3, 5, -1, 2}};
    // Tried in both places: one bad rule drops the good one too, while the bias stays.
    for (const ProcessDstRule& bad : bad_rules) {
        SetProcessTimeZone(-60, &bad, &end);
        EXPECT_STREQ(ProcessTimeZoneText(), "LST-1");
        SetProcessTimeZone(-60, &start, &bad);
        EXPECT_STREQ(ProcessTimeZoneText(), "LST-1");
    }
    SetProcessTimeZone(0);
}

TEST(ProcessZoneTest, LocalFieldsToSecondsWithinThe32BitRange) {
    SetProcessTimeZone(-540);
    CalendarFields f;
    f.year = 70;
    f.hour = 9;
    // Starts at a value other than the expected 0, so the test sees that it was written.
    int32_t seconds = -1;
    ASSERT_TRUE(ProcessLocalToSeconds(&f, &seconds));
    EXPECT_EQ(seconds, 0);
    // The weekday was given as 0; 4, a Thursday, shows that the fields were normalised.
    EXPECT_EQ(f.weekday, 4);

    // 08:59:59 at UTC+9 is second -1, the last moment that must be refused.
    CalendarFields before = {};
    before.year = 70;
    before.day = 1;
    before.hour = 8;
    before.minute = 59;
    before.second = 59;
    CalendarFields kept = before;
    EXPECT_FALSE(ProcessLocalToSeconds(&kept, &seconds));
    EXPECT_EQ(Text(kept), Text(before));

    SetProcessTimeZone(0);
    // 2038-01-19 03:14:07 UTC, the last second a signed 32-bit count holds; the next case is one
    // second later.
    CalendarFields last = {7, 14, 3, 19, 0, 138, 0, 0, 0};
    ASSERT_TRUE(ProcessLocalToSeconds(&last, &seconds));
    EXPECT_EQ(seconds, INT32_MAX);
    CalendarFields beyond = {8, 14, 3, 19, 0, 138, 0, 0, 0};
    EXPECT_FALSE(ProcessLocalToSeconds(&beyond, &seconds));
    // A year for which even adding 1900 leaves the 32-bit range must be refused as well.
    CalendarFields huge = {0, 0, 0, 1, 0, INT32_MAX, 0, 0, 0};
    EXPECT_FALSE(ProcessLocalToSeconds(&huge, &seconds));

    // February 30 is carried into March.
    CalendarFields carried = {0, 0, 12, 30, 1, 113, 0, 0, 0};
    ASSERT_TRUE(ProcessLocalToSeconds(&carried, &seconds));
    EXPECT_EQ(Text(carried), "2013-03-02 12:00:00");
}

TEST(ProcessZoneTest, DaylightFlagGivenOrLeftToTheZone) {
    const ProcessDstRule start{3, 5, 0, 2};
    const ProcessDstRule end{10, 5, 0, 3};
    SetProcessTimeZone(-60, &start, &end);
    CalendarFields unknown = {0, 0, 12, 1, 6, 124, 0, 0, -1};
    int32_t seconds = 0;
    ASSERT_TRUE(ProcessLocalToSeconds(&unknown, &seconds));
    EXPECT_EQ(seconds, Utc(2024, 7, 1, 10, 0, 0));
    EXPECT_EQ(unknown.is_dst, 1);
    // Taken as standard time, the same fields are an hour later.
    CalendarFields standard = {0, 0, 12, 1, 6, 124, 0, 0, 0};
    // Noon at UTC+1 is 11:00 UTC, which the zone shows as 13:00 in summer, so normalising changes
    // both the hour and the flag.
    ASSERT_TRUE(ProcessLocalToSeconds(&standard, &seconds));
    EXPECT_EQ(seconds, Utc(2024, 7, 1, 11, 0, 0));
    EXPECT_EQ(Text(standard), "2024-07-01 13:00:00 dst");
    SetProcessTimeZone(0);
}

// The hours around the changes and a flag that disagrees with the season,
// read as the C library of a POSIX host reads them; both hosts must agree,
// call after call (a time that occurs twice takes the offset of the call
// before).
TEST(ProcessZoneTest, ChangeHoursAndGivenFlagsCallAfterCall) {
    const ProcessDstRule start{3, 5, 0, 2};
    const ProcessDstRule end{10, 5, 0, 3};
    struct Call {
        const char* what;
        int32_t bias;
        bool rules;
        CalendarFields fields;  // second, minute, hour, day, month, year, -, -, flag
        int64_t seconds;
        const char* local;
    };
    // The order matters: each "after a winter call" or "after a summer call" case relies on the
    // entry just before it. A given flag fixes the offset: the skipped 02:30 as daylight is 00:30
    // UTC, still before the change, so it reads back as 01:30. Even without rules a daylight flag
    // counts one hour: noon with bias 540 gives 20:00 UTC, not 21:00.
    const Call calls[] = {
        {"skipped hour, flag left",
         -60,
         true,
         {0, 30, 2, 31, 2, 124, 0, 0, -1},
         Utc(2024, 3, 31, 1, 30, 0),
         "2024-03-31 03:30:00 dst"},
        {"skipped hour as standard",
         -60,
         true,
         {0, 30, 2, 31, 2, 124, 0, 0, 0},
         Utc(2024, 3, 31, 1, 30, 0),
         "2024-03-31 03:30:00 dst"},
        {"skipped hour as daylight",
         -60,
         true,
         {0, 30, 2, 31, 2, 124, 0, 0, 1},
         Utc(2024, 3, 31, 0, 30, 0),
         "2024-03-31 01:30:00"},
        {"winter noon as daylight",
         -60,
         true,
         {0, 0, 12, 1, 0, 124, 0, 0, 1},
         Utc(2024, 1, 1, 10, 0, 0),
         "2024-01-01 11:00:00"},
        {"winter noon, flag left",
         -60,
         true,
         {0, 0, 12, 1, 0, 124, 0, 0, -1},
         Utc(2024, 1, 1, 11, 0, 0),
         "2024-01-01 12:00:00"},
        {"twice-met hour after a winter call",
         -60,
         true,
         {0, 30, 2, 27, 9, 124, 0, 0, -1},
         Utc(2024, 10, 27, 1, 30, 0),
         "2024-10-27 02:30:00"},
        {"summer noon, flag left",
         -60,
         true,
         {0, 0, 12, 1, 6, 124, 0, 0, -1},
         Utc(2024, 7, 1, 10, 0, 0),
         "2024-07-01 12:00:00 dst"},
        {"twice-met hour after a summer call",
         -60,
         true,
         {0, 30, 2, 27, 9, 124, 0, 0, -1},
         Utc(2024, 10, 27, 0, 30, 0),
         "2024-10-27 02:30:00 dst"},
        {"twice-met hour as standard",
         -60,
         true,
         {0, 30, 2, 27, 9, 124, 0, 0, 0},
         Utc(2024, 10, 27, 1, 30, 0),
         "2024-10-27 02:30:00"},
        {"twice-met hour as daylight",
         -60,
         true,
         {0, 30, 2, 27, 9, 124, 0, 0, 1},
         Utc(2024, 10, 27, 0, 30, 0),
         "2024-10-27 02:30:00 dst"},
        {"no saving, flag daylight",
         540,
         false,
         {0, 0, 12, 1, 6, 124, 0, 0, 1},
         Utc(2024, 7, 1, 20, 0, 0),
         "2024-07-01 11:00:00"},
        {"no saving, flag left",
         540,
         false,
         {0, 0, 12, 1, 6, 124, 0, 0, -1},
         Utc(2024, 7, 1, 21, 0, 0),
         "2024-07-01 12:00:00"},
    };
    int32_t last_bias = 0;
    bool last_rules = false;
    for (const Call& c : calls) {
        // The zone is set only when it differs, so that within one zone the conversions follow
        // each other directly.
        if (c.bias != last_bias || c.rules != last_rules) {
            SetProcessTimeZone(c.bias, c.rules ? &start : nullptr, c.rules ? &end : nullptr);
            last_bias = c.bias;
            last_rules = c.rules;
        }
        // The conversion overwrites its fields, and the table is const.
        CalendarFields fields = c.fields;
        int32_t seconds = 0;
        ASSERT_TRUE(ProcessLocalToSeconds(&fields, &seconds)) << c.what;
        EXPECT_EQ(seconds, c.seconds) << c.what;
        EXPECT_EQ(Text(fields), c.local) << c.what;
    }
    SetProcessTimeZone(0);
}

// In a fresh process the host's TZ has no say: the zone is UTC until set.
TEST(ProcessZoneDeathTest, HostZoneNeverLeaksIn) {
    // In this style the child runs the test program anew instead of going on from a fork, so no
    // zone set by earlier tests is carried into it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Under EST5 second 0 would read as hour 19; exit code 0 needs both hour 0 and the default
    // text.
    EXPECT_EXIT(
        {
            SetHostZoneVariable("EST5");
            const CalendarFields f = ProcessLocalFromSeconds(0);
            std::exit(f.hour == 0 && std::strcmp(ProcessTimeZoneText(), "LST+0") == 0 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace platform
