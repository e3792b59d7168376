/*
 * Turns year, month and day into a normalised date with a weekday, and moves dates by whole days
 * through the process zone. The fatal and the checked entries share one range test; calendar
 * values then go through SetDate, where the conversion to seconds carries over impossible days and
 * supplies the weekday. Packed values skip that conversion and leave the weekday unknown. Day
 * steps go from the date's noon to seconds, are clamped to the range and are broken down again
 * into a new date.
 */
#include "foundation/time/utl_date.h"

#include <limits>

#include "foundation/base/error_report.h"
#include "platform/time_zone.h"

namespace {

constexpr int64_t kSecondsPerDay = 86400;

// Clamps rather than wraps, so 100000 becomes 65535 and a negative year becomes 0.
uint16_t YearField(int64_t year) {
    if (year < 0) {
        return 0;
    }
    if (year > std::numeric_limits<uint16_t>::max()) {
        return std::numeric_limits<uint16_t>::max();
    }
    return static_cast<uint16_t>(year);
}

// The process-zone fields of year-month-day at 12:00:00, daylight saving off;
// false when the year's count from 1900 leaves the 32-bit range.
bool NoonFields(int64_t year, int64_t month, int32_t day, platform::CalendarFields* fields) {
    const int64_t years_since_1900 = year - 1900;
    if (years_since_1900 < std::numeric_limits<int32_t>::min() ||
        years_since_1900 > std::numeric_limits<int32_t>::max()) {
        return false;
    }
    fields->second = 0;
    fields->minute = 0;
    fields->hour = 12;
    fields->day = day;
    fields->month = static_cast<int32_t>(month - 1);
    fields->year = static_cast<int32_t>(years_since_1900);
    fields->is_dst = 0;
    return true;
}

}  // namespace

CUtlDate::CUtlDate(int32_t year, int32_t month, int32_t day) {
    if (!IsValidYmd(year, month, day)) {
        fatalError();
    }
    // Stored before SetDate, which changes nothing when the conversion fails: 1960-05-06 then
    // keeps these fields with weekday 255.
    year_ = YearField(year);
    month_ = static_cast<uint8_t>(month);
    day_ = static_cast<uint8_t>(day);
    SetDate(year, month, day);
}

CUtlDate::CUtlDate(const CUtlTime& time) {
    SetFromTime(time);
}

bool CUtlDate::IsValidYmd(int32_t year, int32_t month, int32_t day) {
    // Day 31 passes for every month, since SetDate carries the excess over: 2013-02-29 becomes
    // 2013-03-01.
    return year >= 0 && month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

std::optional<CUtlDate> CUtlDate::MakeChecked(int32_t year, int32_t month, int32_t day) {
    if (!IsValidYmd(year, month, day)) {
        return std::nullopt;
    }
    return CUtlDate(year, month, day);
}

void CUtlDate::SetFromTime(const CUtlTime& time) {
    year_ = YearField(time.GetYear());
    month_ = static_cast<uint8_t>(time.GetMonth());
    day_ = static_cast<uint8_t>(time.GetDay());
    // No weekday is worked out here, so a time built from seconds, whose weekday is 0, gives a
    // date with weekday 0.
    weekday_ = static_cast<uint8_t>(time.GetWeekday());
}

int32_t CUtlDate::SetDate(int32_t year, int32_t month, int32_t day) {
    platform::CalendarFields fields;
    // The conversion normalises the fields in place and fills in the weekday; the seconds are not
    // wanted, hence the null pointer.
    if (!NoonFields(year, month, day, &fields) ||
        !platform::ProcessLocalToSeconds(&fields, nullptr)) {
        return 0;
    }
    year_ = YearField(int64_t{fields.year} + 1900);
    month_ = static_cast<uint8_t>(fields.month + 1);
    day_ = static_cast<uint8_t>(fields.day);
    weekday_ = static_cast<uint8_t>(fields.weekday);
    return 1;
}

void CUtlDate::SetPacked(const PackedDate_t& stored) {
    if (!TrySetPacked(stored)) {
        fatalError();
    }
}

bool CUtlDate::TrySetPacked(const PackedDate_t& stored) {
    if (stored.month < 1 || stored.month > 12 || stored.day < 1 || stored.day > 31) {
        return false;
    }
    year_ = stored.year;
    month_ = stored.month;
    day_ = stored.day;
    weekday_ = kUnknownWeekday;
    return true;
}

CUtlDate CUtlDate::MovedBy(int64_t seconds) const {
    platform::CalendarFields fields;
    int32_t noon = 0;
    if (!NoonFields(year_, month_, day_, &fields) ||
        !platform::ProcessLocalToSeconds(&fields, &noon)) {
        return *this;
    }
    // Added in 64 bits, since INT32_MAX days come to about 1.9e14 seconds; the clamp then keeps
    // the result between 0 and 2147483647.
    int64_t moved = int64_t{noon} + seconds;
    if (moved < 0) {
        moved = 0;
    } else if (moved > std::numeric_limits<int32_t>::max()) {
        moved = std::numeric_limits<int32_t>::max();
    }
    const platform::CalendarFields local = platform::ProcessLocalFromSeconds(moved);
    CUtlDate result;
    result.year_ = YearField(int64_t{local.year} + 1900);
    result.month_ = static_cast<uint8_t>(local.month + 1);
    result.day_ = static_cast<uint8_t>(local.day);
    result.weekday_ = static_cast<uint8_t>(local.weekday);
    return result;
}

CUtlDate CUtlDate::AddDays(int32_t n) const {
    return MovedBy(int64_t{n} * kSecondsPerDay);
}

CUtlDate CUtlDate::SubDays(int32_t n) const {
    // n is widened before it is negated, because -INT32_MIN does not fit 32 bits.
    return MovedBy(-int64_t{n} * kSecondsPerDay);
}

CUtlDate CUtlDate::operator++(int) {
    const CUtlDate old = *this;
    *this = AddDays(1);
    return old;
}

CUtlDate CUtlDate::operator--(int) {
    const CUtlDate old = *this;
    *this = SubDays(1);
    return old;
}

int32_t CUtlDate::ToTime(int32_t hour, int32_t minute, CUtlTime& out) const {
    if (out.Set(year_, month_, day_, hour, minute) != 0) {
        return 1;
    }
    // In a process zone nine hours ahead of UTC, 2038-01-19 23:00 is past the last 32-bit second,
    // while its midnight is 15:00 UTC the day before and fits.
    out.Set(year_, month_, day_, 0, 0);
    return 0;
}

CUtlDate MakeDateFromYmd(const YmdRecord_t& record) {
    return CUtlDate(record.year, record.month, record.day);
}
