/*
 * Converts between seconds and calendar fields, in a zone the caller gives or in the process zone.
 * The process zone lives in the C library, so setting it and the conversions that depend on it
 * share one mutex. Where none has been set, the first use applies one made from zero bias and no
 * rules.
 */
#include "platform/time_zone.h"

#include <stdlib.h>
#include <time.h>

#include <limits>
#include <mutex>

#include "platform/time_zone_rules.h"

namespace platform {

namespace {

// The process zone is the C library's, set through TZ.
std::mutex g_zone_mutex;
bool g_zone_applied = false;
ProcessZone g_zone;

void ApplyZoneLocked(const ProcessZone& zone) {
    g_zone = zone;
    setenv("TZ", g_zone.text, 1);
    // localtime_r need not reread TZ by itself, so tzset must follow the setenv.
    tzset();
    g_zone_applied = true;
}

void EnsureZoneLocked() {
    if (!g_zone_applied) {
        ApplyZoneLocked(MakeProcessZone(0, nullptr, nullptr));
    }
}

CalendarFields FieldsFromTm(const struct tm& t) {
    CalendarFields f;
    f.second = t.tm_sec;
    f.minute = t.tm_min;
    f.hour = t.tm_hour;
    f.day = t.tm_mday;
    // Months count from 0 and years from 1900, so March 2024 is month 2, year 124.
    f.month = t.tm_mon;
    f.year = t.tm_year;
    f.weekday = t.tm_wday;
    f.year_day = t.tm_yday;
    f.is_dst = t.tm_isdst;
    return f;
}

}  // namespace

CalendarFields ZoneLocalFromUtc(int64_t utc_seconds, const TimeZoneInfo& zone) {
    return ZoneLocalByRules(utc_seconds, zone);
}

void SetProcessTimeZone(int32_t bias_minutes, const ProcessDstRule* start,
                        const ProcessDstRule* end) {
    const ProcessZone zone = MakeProcessZone(bias_minutes, start, end);
    std::lock_guard<std::mutex> guard(g_zone_mutex);
    ApplyZoneLocked(zone);
}

const char* ProcessTimeZoneText() {
    std::lock_guard<std::mutex> guard(g_zone_mutex);
    EnsureZoneLocked();
    return g_zone.text;
}

bool ProcessLocalToSeconds(CalendarFields* fields, int32_t* seconds) {
    if (fields == nullptr) {
        return false;
    }
    struct tm t = {};
    t.tm_sec = fields->second;
    t.tm_min = fields->minute;
    t.tm_hour = fields->hour;
    t.tm_mday = fields->day;
    t.tm_mon = fields->month;
    t.tm_year = fields->year;
    t.tm_isdst = fields->is_dst;
    time_t result;
    {
        std::lock_guard<std::mutex> guard(g_zone_mutex);
        EnsureZoneLocked();
        // mktime normalises t in place: 32 January comes back as 1 February, with the weekday and
        // year day filled in.
        result = mktime(&t);
    }
    // A result outside 0 .. 2^31-1 is the 32-bit conversion's failure.
    if (result < 0 || result > std::numeric_limits<int32_t>::max()) {
        // This also catches mktime's error value, -1; the caller's fields are still unchanged.
        return false;
    }
    *fields = FieldsFromTm(t);
    if (seconds != nullptr) {
        *seconds = static_cast<int32_t>(result);
    }
    return true;
}

CalendarFields ProcessLocalFromSeconds(int64_t seconds) {
    const time_t value = static_cast<time_t>(seconds);
    struct tm t = {};
    bool ok;
    {
        std::lock_guard<std::mutex> guard(g_zone_mutex);
        EnsureZoneLocked();
        ok = localtime_r(&value, &t) != nullptr;
    }
    // Where localtime_r fails, the fields come from a conversion that takes no zone.
    return ok ? FieldsFromTm(t) : CivilFromSeconds(seconds);
}

int64_t CurrentUtcSeconds() {
    return static_cast<int64_t>(time(nullptr));
}

}  // namespace platform
