// The small readers of an energy-data dump's texts: the fourteen-digit time
// stamp, the value texts of a row, and the local-hour comparison with which
// the row fetchers keep one row per clock hour.
#pragma once

#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/time_zone.h"

// The time stamp "YYYYMMDDhhmmss" (controller local time, daylight saving
// off) as seconds since 1970-01-01 UTC in the process zone.  Each piece is
// read as a decimal number (a missing or non-numeric piece reads 0); fields
// out of range carry over; a moment outside 1970 .. 2038 gives -1.
int32_t ParseTimeStampA(const char* text);

// The starts of the local clock hours converted for one export, kept for
// every thread's stamp reader: the process zone's conversion is made under
// a lock of its own, so each hour is converted once, not once per thread.
class CHourStarts {
public:
    // The seconds of the hour's start (minute and second 0); the key names
    // year, month, day and hour.
    int32_t Get(int64_t key, const platform::CalendarFields& hour);

private:
    std::mutex mutex_;
    std::unordered_map<int64_t, int32_t> starts_;
};

// ParseTimeStampA for the many stamps of one export: the conversion of each
// local clock hour is made once and kept, and a stamp whose minute and second
// lie within 0..59 is that hour's start plus its minutes and seconds.  (The
// stamps are read with daylight saving off, so within an hour local time and
// seconds move together.)  Other stamps are converted one by one.  A reader
// is used by one thread at a time; with shared hour starts the hours it has
// not met yet come from them.
class CTimeStampReader {
public:
    explicit CTimeStampReader(CHourStarts* shared = nullptr) : shared_(shared) {}
    int32_t Read(const char* text);
    // Read for a text of at least fourteen characters that begins with
    // fourteen digits, which are checked eight at a time: false, with
    // nothing read, when they are not all digits.
    bool ReadDigits(const char* text, int32_t* seconds);

private:
    // A stamp of fourteen digits whose minute and second lie within 0..59:
    // its first ten digits (year to hour) as a number, the hour's place in
    // the table of recent hours, and the seconds into the hour.
    struct UsualStamp {
        int64_t hour_digits = 0;
        size_t place = 0;
        int32_t into_hour = 0;
    };
    static bool ReadUsualStamp(const char* text, UsualStamp* stamp);
    // ReadUsualStamp of the digits d[0..13] (each 0..9).
    static bool UsualStampOf(const int32_t (&d)[14], UsualStamp* stamp);
    // The seconds of the text, the usual stamp (when usual) read already.
    int32_t ReadWith(const char* text, const UsualStamp* usual);

    struct RecentHour {
        int64_t hour_digits = -1;  // no stamp has these
        int32_t start = -1;
    };
    static constexpr size_t kRecentHours = 4096;

    CHourStarts* shared_;
    std::unordered_map<int64_t, int32_t> hour_starts_;
    std::vector<RecentHour> recent_;  // made at the first stamp
};

// 1 when the text is exactly "true", else 0.
int32_t IsTrueText(const char* text);

// The text's decimal value read the run-time library's way (leading white
// space, an optional sign, digits up to the first other character; 0 when
// no digit follows); a value beyond the 32-bit range gives INT32_MAX or
// INT32_MIN.
int32_t TextToInt(const char* text);

// The text's floating-point value read the run-time library's way.  A value
// that is not a finite number reads as 0; TextToFloat holds a finite value
// beyond the float range at the largest float of its sign.
double TextToDouble(const char* text);
float TextToFloat(const char* text);

// True when year, month, day and hour of the two local times are equal.
inline bool IsSameLocalHour(const platform::CalendarFields& a, const platform::CalendarFields& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour;
}

// The local year, month, day and hour that no real moment has: where the
// comparison of the first row starts.
inline constexpr platform::CalendarFields kNoLocalHour{0, 0, 0, 0, 0, 0, 0, 0, 0};
