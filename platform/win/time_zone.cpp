#include "platform/time_zone.h"

#include <windows.h>

#include <limits>
#include <mutex>

#include "platform/time_zone_rules.h"

namespace platform {

namespace {

constexpr int64_t kTicksPerSecond = 10000000;
// Seconds from 1601-01-01 (the file-time origin) to 1970-01-01.
constexpr int64_t kEpochSeconds = 11644473600;
// The last second a system time can hold: 30827-12-31 23:59:59.
constexpr int64_t kLastSystemTimeSecond = 910692730085;

// The minutes of the bias in effect at the instant (UTC = local + bias).
int64_t BiasInEffect(const TimeZoneInfo& zone, bool daylight) {
    int64_t bias = zone.bias;
    if (ZoneHasDaylightRules(zone)) {
        bias += daylight ? zone.daylight_bias : zone.standard_bias;
    }
    return bias;
}

int32_t DayOfYear(const SYSTEMTIME& t) {
    return static_cast<int32_t>(DaysFromCivil(t.wYear, t.wMonth, t.wDay) -
                                DaysFromCivil(t.wYear, 1, 1));
}

// ---- the process zone ----

std::mutex g_zone_mutex;
ProcessZone g_zone;
TimeZoneInfo g_zone_info;
// The offset (seconds, UTC minus local) of the last local time turned into
// seconds: a local time that occurs twice takes it again, as the C library
// of the POSIX host does.
int64_t g_last_offset = 0;

TimeZoneInfo ZoneInfoOf(const ProcessZone& zone) {
    TimeZoneInfo info;
    info.bias = zone.bias;
    if (zone.has_rules) {
        info.daylight_bias = -60;
        info.daylight_date.month = static_cast<uint16_t>(zone.start.month);
        info.daylight_date.day = static_cast<uint16_t>(zone.start.week);
        info.daylight_date.day_of_week = static_cast<uint16_t>(zone.start.weekday);
        info.daylight_date.hour = static_cast<uint16_t>(zone.start.hour);
        info.standard_date.month = static_cast<uint16_t>(zone.end.month);
        info.standard_date.day = static_cast<uint16_t>(zone.end.week);
        info.standard_date.day_of_week = static_cast<uint16_t>(zone.end.weekday);
        info.standard_date.hour = static_cast<uint16_t>(zone.end.hour);
    }
    return info;
}

int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) {
        --q;
    }
    return q;
}

// The calendar fields, out-of-range ones carried over, as seconds of a
// UTC-like wall clock.
int64_t WallSeconds(const CalendarFields& f) {
    const int64_t months = int64_t{f.year} * 12 + f.month;
    const int64_t year = FloorDiv(months, 12) + 1900;
    const int32_t month = static_cast<int32_t>(months - FloorDiv(months, 12) * 12) + 1;
    const int64_t days = DaysFromCivil(year, month, 1) + (int64_t{f.day} - 1);
    return days * 86400 + int64_t{f.hour} * 3600 + int64_t{f.minute} * 60 + f.second;
}

}  // namespace

CalendarFields ZoneLocalFromUtc(int64_t utc_seconds, const TimeZoneInfo& zone) {
    // Whether daylight saving is in effect is decided by the rules both hosts
    // share (the system's own reading differs in corner cases, two rules on
    // one instant among them), so both show the same local time; the system
    // converts with the bias in effect then, as a zone without rules.
    const bool daylight = ZoneIsDaylightAt(utc_seconds, zone);
    const int64_t bias = BiasInEffect(zone, daylight);
    const int64_t local_seconds = utc_seconds - bias * 60;
    // The system's times cover the years 1601 to 30827.
    if (utc_seconds < -kEpochSeconds || utc_seconds > kLastSystemTimeSecond ||
        local_seconds < -kEpochSeconds || local_seconds > kLastSystemTimeSecond ||
        bias < std::numeric_limits<LONG>::min() || bias > std::numeric_limits<LONG>::max()) {
        return ZoneLocalByRules(utc_seconds, zone);
    }
    TIME_ZONE_INFORMATION host_zone{};
    host_zone.Bias = static_cast<LONG>(bias);
    const uint64_t ticks = static_cast<uint64_t>(utc_seconds + kEpochSeconds) * kTicksPerSecond;
    FILETIME file_time;
    file_time.dwLowDateTime = static_cast<DWORD>(ticks);
    file_time.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    SYSTEMTIME utc{};
    SYSTEMTIME local{};
    if (!::FileTimeToSystemTime(&file_time, &utc) ||
        !::SystemTimeToTzSpecificLocalTime(&host_zone, &utc, &local)) {
        return ZoneLocalByRules(utc_seconds, zone);
    }
    CalendarFields f;
    f.second = local.wSecond;
    f.minute = local.wMinute;
    f.hour = local.wHour;
    f.day = local.wDay;
    f.month = local.wMonth - 1;
    f.year = local.wYear - 1900;
    f.weekday = local.wDayOfWeek;
    f.year_day = DayOfYear(local);
    f.is_dst = daylight ? 1 : 0;
    return f;
}

void SetProcessTimeZone(int32_t bias_minutes, const ProcessDstRule* start,
                        const ProcessDstRule* end) {
    const ProcessZone zone = MakeProcessZone(bias_minutes, start, end);
    std::lock_guard<std::mutex> guard(g_zone_mutex);
    g_zone = zone;
    g_zone_info = ZoneInfoOf(zone);
    g_last_offset = int64_t{zone.bias} * 60;
}

const char* ProcessTimeZoneText() {
    std::lock_guard<std::mutex> guard(g_zone_mutex);
    return g_zone.text;
}

bool ProcessLocalToSeconds(CalendarFields* fields, int32_t* seconds) {
    if (fields == nullptr) {
        return false;
    }
    const int64_t wall = WallSeconds(*fields);
    int64_t result;
    TimeZoneInfo zone;
    {
        std::lock_guard<std::mutex> guard(g_zone_mutex);
        zone = g_zone_info;
        const int64_t standard = wall + int64_t{g_zone.bias} * 60;
        // A daylight time is one hour ahead of the standard time.
        const int64_t daylight = standard - 3600;
        if (fields->is_dst > 0) {
            result = daylight;
        } else if (fields->is_dst == 0 || !g_zone.has_rules) {
            result = standard;
        } else {
            const bool standard_fits = !ZoneIsDaylightAt(standard, zone);
            const bool daylight_fits = ZoneIsDaylightAt(daylight, zone);
            if (standard_fits && daylight_fits) {
                // The hour after the change back occurs twice.
                result = g_last_offset == daylight - wall ? daylight : standard;
            } else if (daylight_fits) {
                result = daylight;
            } else {
                // The standard reading fits, or neither does (the hour
                // skipped by the change forward): read as standard time.
                result = standard;
            }
        }
        g_last_offset = result - wall;
    }
    // A result outside 0 .. 2^31-1 is the 32-bit conversion's failure.
    if (result < 0 || result > std::numeric_limits<int32_t>::max()) {
        return false;
    }
    *fields = ZoneLocalFromUtc(result, zone);
    if (seconds != nullptr) {
        *seconds = static_cast<int32_t>(result);
    }
    return true;
}

CalendarFields ProcessLocalFromSeconds(int64_t seconds) {
    TimeZoneInfo zone;
    {
        std::lock_guard<std::mutex> guard(g_zone_mutex);
        zone = g_zone_info;
    }
    return ZoneLocalFromUtc(seconds, zone);
}

int64_t CurrentUtcSeconds() {
    FILETIME now;
    ::GetSystemTimeAsFileTime(&now);
    const int64_t ticks =
        static_cast<int64_t>((uint64_t{now.dwHighDateTime} << 32) | now.dwLowDateTime);
    return ticks / kTicksPerSecond - kEpochSeconds;
}

}  // namespace platform
