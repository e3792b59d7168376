// A moment: seconds since 1970-01-01 00:00:00 UTC with its broken-down local
// form.  A time made from seconds is broken down in the settings file's zone
// (the zone of every printed time); a time made from calendar fields is
// converted through the process zone.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "foundation/base/root_object.h"
#include "foundation/containers/keyed_slots.h"
#include "platform/time_zone.h"
#include "platform/time_zone_info.h"

// The settings file's zone record, in which every conversion of seconds
// breaks a time down.  The start hands it down once the model is built;
// until then the zone is UTC without daylight saving.  A later record
// replaces the earlier one for the conversions that follow.
void SetSettingsTimeZone(const platform::TimeZoneInfo& zone);

class CUtlTime : public CFrmRootObject {
public:
    // 1996-01-01 00:00:00 in the process zone, daylight saving off.
    CUtlTime();
    // The seconds broken down in the settings file's zone; weekday, day of
    // year and daylight-saving flag are 0.
    explicit CUtlTime(int32_t seconds);
    CUtlTime(const CUtlTime& other) = default;
    CUtlTime& operator=(const CUtlTime& other) = default;

    // The moment at year-month-day hour:minute:00 in the process zone (month
    // 1..12; out-of-range fields carry over).  Returns 0 and leaves the time
    // unchanged when the moment is outside the 32-bit seconds range, else 1.
    int32_t Set(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute);

    // The current moment, broken down as from seconds.
    static CUtlTime Now();

    // "%d/%.2d/%.2d %.2d:%.2d.%.2d" and " (in DST)" on standard output, no
    // line end.
    void Print() const;

    int32_t GetSeconds() const { return seconds_; }
    int32_t GetYear() const { return local_.year + 1900; }
    int32_t GetMonth() const { return local_.month + 1; }
    int32_t GetDay() const { return local_.day; }
    int32_t GetHour() const { return local_.hour; }
    int32_t GetMinute() const { return local_.minute; }
    int32_t GetSecond() const { return local_.second; }
    int32_t GetWeekday() const { return local_.weekday; }
    int32_t GetYearDay() const { return local_.year_day; }
    int32_t GetDstFlag() const { return local_.is_dst; }
    const platform::CalendarFields& GetLocal() const { return local_; }

private:
    friend class CUtlHourTimes;
    CUtlTime(int32_t seconds, const platform::CalendarFields& local)
        : seconds_(seconds), local_(local) {}

    int32_t seconds_ = 0;
    platform::CalendarFields local_;
};

// The hour breakdowns that the CUtlHourTimes of one job's threads share,
// for the hours of the 32-bit seconds: each slot one word (the hour and
// its local clock hour), so that a word read on any thread is whole and no
// lock is taken.  An hour takes the slot of its low bits.  Without the
// memory for the slots each CUtlHourTimes keeps its own hours.
class CSharedHourTimes {
public:
    CSharedHourTimes();

private:
    friend class CUtlHourTimes;
    static constexpr size_t kSlots = 16384;
    std::unique_ptr<std::atomic<uint64_t>[]> slots_;
};

// Times of many rows broken down as CUtlTime(seconds) does, through their
// clock hours: the settings file's zone is read once, at construction, and
// each hour of it converted once, so the rows of one hour (every point's
// block has the same hours) convert nothing more.  An hour whose offset is
// not whole hours or changes within it is converted row by row.  With
// shared hours the breakdowns other threads made serve too (the zone then
// being the same for all of them).
class CUtlHourTimes {
public:
    explicit CUtlHourTimes(CSharedHourTimes* shared = nullptr);
    CUtlTime Make(int32_t seconds);

private:
    // The local clock hour of a whole hour: small, so that the hours of
    // years fit (the rows of an export may come in any order of time).
    struct Hour {
        static constexpr int64_t kNoKey = INT64_MIN;
        int64_t key = kNoKey;  // seconds / 3600, rounded down
        int32_t year = 0;      // as CalendarFields holds them
        int8_t month = 0;
        int8_t day = 0;
        int8_t hour = 0;
        bool whole = false;  // the hour is one local clock hour
    };
    static constexpr size_t kHours = 16384;  // the most kept

    // The breakdown of the hour at index into hour (key set).
    void Convert(int64_t index, Hour* hour) const;
    // The hour from the shared slots; false where they do not hold it.
    bool SharedHour(int64_t index, Hour* hour) const;
    // Puts the hour in the shared slots.
    void Share(const Hour& hour);

    platform::TimeZoneInfo zone_;
    CSharedHourTimes* shared_;
    CKeyedSlots<Hour> hours_{kHours};
};

// Constructs a CUtlTime in place from the 32-bit seconds at the start of the
// record.  Returns the place; nothing (null) for a null place or record.
CUtlTime* ConstructUtlTimeAt(void* place, const void* record);
