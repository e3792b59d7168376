// Time-zone services: the yearly-rule zone record evaluated on its own (the
// zone in which printed times are shown) and the process zone of the run-time
// library (the zone in which calendar fields become seconds).  The two are
// independent; neither reads the host's TZ.
#pragma once

#include <cstdint>

#include "platform/time_zone_info.h"

namespace platform {

// The nine broken-down calendar fields, in the run-time library's order and
// meaning: month 0..11, year counted from 1900, weekday 0 Sunday, day of year
// 0..365, daylight-saving flag (>0 in effect, 0 not, <0 unknown).
struct CalendarFields {
    int32_t second = 0;
    int32_t minute = 0;
    int32_t hour = 0;
    int32_t day = 1;
    int32_t month = 0;
    int32_t year = 70;
    int32_t weekday = 0;
    int32_t year_day = 0;
    int32_t is_dst = 0;
};

// ---- The zone record ---------------------------------------------------------

// True when the record describes daylight saving: both rules are yearly rules
// (year 0) with month 1..12, week 1..5, weekday 0..6, hour 0..23, minute and
// second 0..59, milliseconds 0..999.  Any other record keeps its bias all year.
bool ZoneHasDaylightRules(const TimeZoneInfo& zone);

// True when daylight saving is in effect at the UTC instant.  The start rule is
// a local standard time, the end rule a local daylight time; a start after the
// end within the year (southern hemisphere) makes the saving span New Year.
bool ZoneIsDaylightAt(int64_t utc_seconds, const TimeZoneInfo& zone);

// The local calendar fields of the UTC instant in the zone: UTC minus the bias
// and minus the daylight or standard bias in effect.  Every field is filled,
// the daylight-saving flag included; the arithmetic is 64-bit, so any bias is
// defined.
CalendarFields ZoneLocalFromUtc(int64_t utc_seconds, const TimeZoneInfo& zone);

// ---- Calendar arithmetic -------------------------------------------------------

// Days since 1970-01-01 of a proleptic Gregorian date (month 1..12).
int64_t DaysFromCivil(int64_t year, int32_t month, int32_t day);

// Calendar fields of seconds since 1970-01-01 read as a UTC-like wall clock.
CalendarFields CivilFromSeconds(int64_t seconds);

// ---- The process zone ------------------------------------------------------

// A yearly daylight-saving rule of the process zone: week 1..5 (5 the last)
// of a weekday 0..6 in a month 1..12, at a local hour 0..23.
struct ProcessDstRule {
    int32_t month = 0;
    int32_t week = 0;
    int32_t weekday = 0;
    int32_t hour = 0;
};

// Sets the process zone: UTC = local + bias minutes, and, when both rules are
// given and in range, daylight saving one hour ahead between them (start in
// local standard time, end in local daylight time).  A rule out of range
// means no daylight saving; a bias beyond what a zone can carry (24:59) is
// held at that limit.  Until this is first called the process zone is UTC.
void SetProcessTimeZone(int32_t bias_minutes, const ProcessDstRule* start = nullptr,
                        const ProcessDstRule* end = nullptr);

// The zone text last applied ("LST+9", "LST-5:30LDT,M3.5.0/2,M10.5.0/3").
const char* ProcessTimeZoneText();

// Calendar fields of the process zone to seconds, the run-time library's way:
// out-of-range fields are carried over, the daylight-saving flag is taken as
// given (<0: let the zone decide).  On success the fields are replaced by
// their normalised form.  Fails, leaving the fields as they were, when the
// moment lies before 1970-01-01 UTC or beyond the 32-bit seconds range.
bool ProcessLocalToSeconds(CalendarFields* fields, int32_t* seconds);

// The process-zone calendar fields of seconds since 1970-01-01 UTC.
CalendarFields ProcessLocalFromSeconds(int64_t seconds);

// Seconds since 1970-01-01 UTC now.
int64_t CurrentUtcSeconds();

}  // namespace platform
