// A calendar date with its weekday.  Dates are normalised and counted in the
// process zone, at noon so that a daylight-saving change never moves the day.
#pragma once

#include <cstdint>
#include <optional>

#include "foundation/base/root_object.h"
#include "foundation/time/utl_time.h"

// A date as stored in records: 16-bit year, month 1..12, day 1..31.
struct PackedDate_t {
    uint16_t year;
    uint8_t month;
    uint8_t day;
};
static_assert(sizeof(PackedDate_t) == 4);

// The year-month-day record of the callers that build dates from 32-bit
// years.
struct YmdRecord_t {
    int32_t year;
    uint8_t month;
    uint8_t day;
};

class CUtlDate : public CFrmRootObject {
public:
    static constexpr uint8_t kUnknownWeekday = 255;

    // Ends the process (fatalError) when year < 0, month is outside 1..12 or
    // day outside 1..31; otherwise the date normalised (February 30 becomes a
    // date in March) with its weekday.  Data read from a file goes through
    // MakeChecked instead.
    CUtlDate(int32_t year, int32_t month, int32_t day);
    // The date of the time's broken-down fields.
    explicit CUtlDate(const CUtlTime& time);
    CUtlDate(const CUtlDate& other) = default;
    CUtlDate& operator=(const CUtlDate& other) = default;

    // True when the fatal constructor would accept the values.
    static bool IsValidYmd(int32_t year, int32_t month, int32_t day);
    // The constructor's result for valid values, nothing for the others.
    static std::optional<CUtlDate> MakeChecked(int32_t year, int32_t month, int32_t day);

    void SetFromTime(const CUtlTime& time);
    // No range checks; returns 0 and leaves the date unchanged when the date
    // is outside the 32-bit seconds range, else 1.
    int32_t SetDate(int32_t year, int32_t month, int32_t day);
    // The stored fields as they stand, weekday unknown; ends the process
    // unless month is 1..12 and day 1..31.
    void SetPacked(const PackedDate_t& stored);
    // SetPacked for data read from a file: false, date unchanged, when the
    // month or day is out of range.
    bool TrySetPacked(const PackedDate_t& stored);

    // The date n days later or earlier; the count is taken from this date's
    // noon and stays within 1970-01-01 .. the end of the 32-bit range.
    CUtlDate AddDays(int32_t n) const;
    CUtlDate SubDays(int32_t n) const;
    CUtlDate operator++(int);
    CUtlDate operator--(int);

    // The time of this date at hour:minute; when that moment cannot be had,
    // the time at 00:00 and 0; else 1.
    int32_t ToTime(int32_t hour, int32_t minute, CUtlTime& out) const;

    int32_t GetYear() const { return year_; }
    int32_t GetMonth() const { return month_; }
    int32_t GetDay() const { return day_; }
    int32_t GetWeekday() const { return weekday_; }

private:
    CUtlDate() = default;
    CUtlDate MovedBy(int64_t seconds) const;

    uint16_t year_ = 0;
    uint8_t month_ = 0;
    uint8_t day_ = 0;
    uint8_t weekday_ = kUnknownWeekday;
};

// The fatal constructor from a {32-bit year, month, day} record.
CUtlDate MakeDateFromYmd(const YmdRecord_t& record);
