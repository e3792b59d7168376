/*
 * Turns UTC seconds into calendar fields, applies a zone's yearly daylight rules, and writes a
 * zone as POSIX TZ text. Day counts from 1970-01-01 link the first two: DaysFromCivil and
 * CivilFromSeconds convert to and from them, and rule moments are built on them. ZoneLocalByRules
 * asks ZoneIsDaylightAt which bias applies, then shifts the seconds before splitting them. Biases
 * are minutes, with UTC = local + bias.
 */
#include "platform/time_zone.h"

#include <cstdio>

#include "platform/time_zone_rules.h"

namespace platform {

namespace {

constexpr int64_t kSecondsPerDay = 86400;

// Rounds down where C++ division rounds toward zero, so moments before 1970 land in the right day:
// for -1 second, -1 / 86400 gives 0, corrected to day -1, which leaves 86399 seconds in that day.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) {
        --q;
    }
    return q;
}

int32_t WeekdayOfDays(int64_t days) {
    // 1970-01-01 was a Thursday.
    return static_cast<int32_t>(days + 4 - FloorDiv(days + 4, 7) * 7);
}

bool IsLeapYear(int64_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int32_t DaysInMonth(int64_t year, int32_t month) {
    static const int32_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// A year of 0 marks a rule that recurs, and its day is then a week number from 1 to 5, not a day
// of the month.
bool IsYearlyRule(const SystemTime& rule) {
    return rule.year == 0 && rule.month >= 1 && rule.month <= 12 && rule.day >= 1 &&
           rule.day <= 5 && rule.day_of_week <= 6 && rule.hour <= 23 && rule.minute <= 59 &&
           rule.second <= 59 && rule.milliseconds <= 999;
}

// The wall-clock moment of a yearly rule in the year, as seconds of a
// UTC-like clock: week 1..4 the n-th such weekday, week 5 the last.
int64_t RuleWallSeconds(const SystemTime& rule, int64_t year) {
    const int32_t first_weekday = WeekdayOfDays(DaysFromCivil(year, rule.month, 1));
    // Second Sunday of March 2024: the 1st is a Friday (5), so 1 + (0 - 5 + 7) % 7 + 7 = 10.
    int32_t day = 1 + (rule.day_of_week - first_weekday + 7) % 7 + 7 * (rule.day - 1);
    // Week 5 can reach day 35 at most, so one step back of 7 is enough: for the last Sunday of
    // November 2024, 31 becomes 24.
    if (day > DaysInMonth(year, rule.month)) {
        day -= 7;
    }
    return DaysFromCivil(year, rule.month, day) * kSecondsPerDay + rule.hour * 3600 +
           rule.minute * 60 + rule.second;
}

}  // namespace

int64_t DaysFromCivil(int64_t year, int32_t month, int32_t day) {
    // Years are counted from March, which puts the leap day last and keeps it out of the month
    // lengths before it.
    year -= month <= 2 ? 1 : 0;
    const int64_t era = FloorDiv(year, 400);
    const int64_t year_of_era = year - era * 400;
    const int64_t day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t day_of_era =
        year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    // An era of 400 years has 146097 days; 719468 is the count from 0000-03-01 to 1970-01-01, so
    // that date gives 0.
    return era * 146097 + day_of_era - 719468;
}

CalendarFields CivilFromSeconds(int64_t seconds) {
    const int64_t days = FloorDiv(seconds, kSecondsPerDay);
    const int64_t in_day = seconds - days * kSecondsPerDay;

    const int64_t z = days + 719468;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t day_of_era = z - era * 146097;
    // The divisions take out the leap days before dividing by 365. The last one matters only on
    // day 146096, the era's closing 29 February, which would otherwise count as year 400.
    const int64_t year_of_era =
        (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    const int64_t day_of_year =
        day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    const int64_t mp = (5 * day_of_year + 2) / 153;
    const int64_t day = day_of_year - (153 * mp + 2) / 5 + 1;
    const int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const int64_t year = year_of_era + era * 400 + (month <= 2 ? 1 : 0);

    CalendarFields f;
    f.second = static_cast<int32_t>(in_day % 60);
    f.minute = static_cast<int32_t>(in_day / 60 % 60);
    f.hour = static_cast<int32_t>(in_day / 3600);
    f.day = static_cast<int32_t>(day);
    // The fields follow struct tm: months from 0, years from 1900.
    f.month = static_cast<int32_t>(month - 1);
    f.year = static_cast<int32_t>(year - 1900);
    f.weekday = WeekdayOfDays(days);
    f.year_day = static_cast<int32_t>(days - DaysFromCivil(year, 1, 1));
    f.is_dst = 0;
    return f;
}

bool ZoneHasDaylightRules(const TimeZoneInfo& zone) {
    return IsYearlyRule(zone.daylight_date) && IsYearlyRule(zone.standard_date);
}

bool ZoneIsDaylightAt(int64_t utc_seconds, const TimeZoneInfo& zone) {
    if (!ZoneHasDaylightRules(zone)) {
        return false;
    }
    const int64_t standard_offset = (int64_t{zone.bias} + zone.standard_bias) * 60;
    const int64_t daylight_offset = (int64_t{zone.bias} + zone.daylight_bias) * 60;
    // The rules are taken in the year of the local standard time.
    const int64_t year = int64_t{CivilFromSeconds(utc_seconds - standard_offset).year} + 1900;
    const int64_t start_wall = RuleWallSeconds(zone.daylight_date, year);
    const int64_t end_wall = RuleWallSeconds(zone.standard_date, year);
    if (start_wall == end_wall) {
        return false;
    }
    // Each change is read on the clock in force before it: the start on standard time, the end on
    // daylight time. With bias 300 and daylight bias -60, 02:00 means 07:00 UTC at the start and
    // 06:00 UTC at the end.
    const int64_t start = start_wall + standard_offset;
    const int64_t end = end_wall + daylight_offset;
    if (start_wall < end_wall) {
        return utc_seconds >= start && utc_seconds < end;
    }
    // Daylight time that starts later in the year than it ends, as in the southern hemisphere,
    // spans the new year.
    return utc_seconds >= start || utc_seconds < end;
}

CalendarFields ZoneLocalByRules(int64_t utc_seconds, const TimeZoneInfo& zone) {
    int64_t offset_minutes = zone.bias;
    bool daylight = false;
    if (ZoneHasDaylightRules(zone)) {
        daylight = ZoneIsDaylightAt(utc_seconds, zone);
        // The standard bias counts only beside two valid rules; otherwise the bias stands alone.
        offset_minutes += daylight ? zone.daylight_bias : zone.standard_bias;
    }
    CalendarFields f = CivilFromSeconds(utc_seconds - offset_minutes * 60);
    f.is_dst = daylight ? 1 : 0;
    return f;
}

namespace {

constexpr int32_t kMaxOffsetMinutes = 24 * 60 + 59;

bool IsProcessRule(const ProcessDstRule* rule) {
    return rule != nullptr && rule->month >= 1 && rule->month <= 12 && rule->week >= 1 &&
           rule->week <= 5 && rule->weekday >= 0 && rule->weekday <= 6 && rule->hour >= 0 &&
           rule->hour <= 23;
}

}  // namespace

ProcessZone MakeProcessZone(int32_t bias_minutes, const ProcessDstRule* start,
                            const ProcessDstRule* end) {
    ProcessZone zone;
    int64_t bias = bias_minutes;
    if (bias > kMaxOffsetMinutes) {
        bias = kMaxOffsetMinutes;
    } else if (bias < -kMaxOffsetMinutes) {
        bias = -kMaxOffsetMinutes;
    }
    zone.bias = static_cast<int32_t>(bias);
    // The zone text's offset has the bias's sense: UTC = local + offset.
    const char sign = bias < 0 ? '-' : '+';
    // Sign and magnitude are written apart, since -30 / 60 is 0 and would lose its sign: -30 gives
    // "LST-0:30", 300 gives "LST+5".
    const int64_t magnitude = bias < 0 ? -bias : bias;
    int n;
    if (magnitude % 60 == 0) {
        n = std::snprintf(zone.text, sizeof zone.text, "LST%c%d", sign,
                          static_cast<int>(magnitude / 60));
    } else {
        n = std::snprintf(zone.text, sizeof zone.text, "LST%c%d:%02d", sign,
                          static_cast<int>(magnitude / 60), static_cast<int>(magnitude % 60));
    }
    if (IsProcessRule(start) && IsProcessRule(end) && n > 0) {
        zone.has_rules = true;
        zone.start = *start;
        zone.end = *end;
        // Appends at the terminator. No daylight offset is written, so POSIX readers take one hour
        // ahead of standard time.
        std::snprintf(zone.text + n, sizeof zone.text - static_cast<size_t>(n),
                      "LDT,M%d.%d.%d/%d,M%d.%d.%d/%d", start->month, start->week, start->weekday,
                      start->hour, end->month, end->week, end->weekday, end->hour);
    }
    return zone;
}

}  // namespace platform
