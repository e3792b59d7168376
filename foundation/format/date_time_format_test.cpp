/*
 * Checks the date and time texts against literal results, first from plain fields and then from a
 * time in seconds. The fixture loads the message catalogue and sets a settings zone nine hours
 * ahead of UTC, which puts kEvening on the next calendar day, so a missing zone step would show in
 * the date as well as in the hour.
 */
#include "foundation/format/date_time_format.h"

#include <gtest/gtest.h>

#include "foundation/messages/catalogue_test_support.h"
#include "foundation/time/utl_time.h"
#include "platform/time_zone.h"

namespace {

// 2026-12-16 23:15:00 UTC, 2026-12-17 08:15:00 in a settings zone of bias -540.
constexpr int32_t kEvening = 1797462900;

platform::TimeZoneInfo NineHoursAhead() {
    // The bias is in minutes and is subtracted from UTC to give local time, so -540 means 9 hours
    // ahead.
    platform::TimeZoneInfo zone;
    zone.bias = -540;
    return zone;
}

class DateTimeFormatTest : public testing::Test {
protected:
    void SetUp() override {
        EnsureCatalogue();
        SetSettingsTimeZone(NineHoursAhead());
    }
    // The settings zone is shared state that outlives a test, so it is put back to the default for
    // whatever runs next.
    void TearDown() override { SetSettingsTimeZone(platform::TimeZoneInfo{}); }
};

TEST_F(DateTimeFormatTest, DateByModeAndOrder) {
    // Rows are modes and columns are date orders. Rows 2 and 3 are equal because the two modes
    // share their layouts.
    const char16_t* expected[5][3] = {
        {u"17/12/2026", u"12/17/2026", u"2026/12/17"},
        {u"17122026", u"12172026", u"20261217"},
        {u"12/2026", u"12/2026", u"2026/12"},
        {u"12/2026", u"12/2026", u"2026/12"},
        {u"17/12", u"12/17", u"12/17"},
    };
    for (int32_t mode = 0; mode < 5; ++mode) {
        for (int32_t order = 0; order < 3; ++order) {
            EXPECT_EQ(U(FormatDate(2026, 12, 17, Prefs(2, order, 0, 0, 0), mode)),
                      expected[mode][order])
                << "mode " << mode << " order " << order;
        }
    }
    // A year below 1000 is still padded to four digits.
    EXPECT_EQ(U(FormatDate(5, 1, 2, Prefs(2, 0, 0, 0, 0), 0)), u"02/01/0005");
    // Values just outside 0..2 on both sides must give an empty text instead of reading past the
    // layout table.
    for (int32_t order : {-1, 3, 5}) {
        EXPECT_EQ(U(FormatDate(2026, 12, 17, Prefs(2, order, 0, 0, 0), 0)), u"") << order;
    }
    for (int32_t mode : {-1, 5, 100}) {
        EXPECT_EQ(U(FormatDate(2026, 12, 17, Prefs(2, 0, 0, 0, 0), mode)), u"") << mode;
    }
}

TEST_F(DateTimeFormatTest, TimeByModeAndClock) {
    struct Case {
        int32_t mode, hour, minute, second, hour12;
        const char16_t* text;
    };
    // The hours sit on the edges of the 12-hour rule: 0, 11, 12, 13, 23 and 24. Hour 24 stays
    // "24:00" without the 12-hour clock, and an hour12 of 2 counts as off.
    const Case cases[] = {
        {0, 0, 5, 9, 0, u"00:05:09"},  {0, 0, 5, 9, 1, u"12:05:09AM"},
        {1, 0, 5, 9, 1, u"12:05AM"},   {2, 13, 0, 0, 1, u"01:00 PM"},
        {2, 13, 0, 0, 0, u"13:00"},    {1, 12, 30, 0, 1, u"12:30PM"},
        {1, 11, 59, 0, 1, u"11:59AM"}, {1, 23, 59, 0, 1, u"11:59PM"},
        {1, 24, 0, 0, 1, u"12:00AM"},  {1, 24, 0, 0, 0, u"24:00"},
        {3, 8, 15, 0, 1, u"08:15AM"},  {0, 8, 15, 0, 2, u"08:15:00"},
        {-1, 8, 15, 0, 1, u""},        {-1, 8, 15, 0, 0, u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(U(FormatTime(c.mode, c.hour, c.minute, c.second, Prefs(2, 0, c.hour12, 0, 0))),
                  c.text)
            << c.mode << " " << c.hour << ":" << c.minute << " 12h=" << c.hour12;
    }
    // The meridiem text is the user's language, the blank the default user's.
    const UserPrefs_t korean = Prefs(7, 0, 1, 0, 0);
    // The expected text is put together from the catalogue, so the test checks which user each
    // part is taken from and not its wording. Hour 13 gives "01".
    EXPECT_EQ(U(FormatTime(2, 13, 0, 0, korean)), u"01:00" + U(CStringManager::GetUserString(382)) +
                                                      U(CStringManager::GetString(korean, 3951)));
}

TEST_F(DateTimeFormatTest, TimesAreShownInTheSettingsZone) {
    const UserPrefs_t day_first = Prefs(2, 0, 0, 0, 0);
    const UserPrefs_t year_first_12h = Prefs(2, 2, 1, 0, 0);
    EXPECT_EQ(U(FormatDateOf(kEvening, day_first)), u"17/12/2026");
    EXPECT_EQ(U(FormatDateCompactOf(kEvening, day_first)), u"17122026");
    EXPECT_EQ(U(FormatDateCompactOf(kEvening, Prefs(2, 5, 0, 0, 0))), u"");
    EXPECT_EQ(U(FormatDateTimeOf(kEvening, day_first)), u"17/12/2026 08:15:00");
    // 08:15:00 plus 5 hours and 7 seconds is 13:15:07, shown as 01:15:07PM.
    EXPECT_EQ(U(FormatDateTimeOf(kEvening + 5 * 3600 + 7, year_first_12h)),
              u"2026/12/17 01:15:07PM");
    // The 42 extra seconds are dropped; the minute is not rounded up.
    EXPECT_EQ(U(FormatTimeOf(kEvening + 42, day_first)), u"08:15");
    EXPECT_EQ(U(FormatTimeSpacedOf(kEvening, year_first_12h)), u"08:15 AM");
    // The hour is taken as given: 0 becomes 12 AM, with no nine-hour shift.
    EXPECT_EQ(U(FormatHourMinute(0, 5, year_first_12h)), u"12:05AM");
    EXPECT_EQ(U(FormatUtlDate(CUtlDate(2026, 12, 17), Prefs(2, 1, 0, 0, 0))), u"12/17/2026");

    EXPECT_EQ(LocalYearOf(kEvening), 2026);
    EXPECT_EQ(LocalMonthOf(kEvening), 12);
    EXPECT_EQ(LocalDayOf(kEvening), 17);
    EXPECT_EQ(LocalHourOf(kEvening), 8);
    EXPECT_EQ(LocalMinuteOf(kEvening), 15);

    // With the default zone the same instant falls on the previous day at 23:15, so the zone is
    // read at each call and not kept from earlier ones.
    SetSettingsTimeZone(platform::TimeZoneInfo{});
    EXPECT_EQ(U(FormatDateTimeOf(kEvening, day_first)), u"16/12/2026 23:15:00");
    // The lowest 32-bit time, -2147483648, lies before 1970 and must still break down to a valid
    // date.
    EXPECT_EQ(U(FormatDateTimeOf(INT32_MIN, day_first)), u"13/12/1901 20:45:52");
}

}  // namespace
