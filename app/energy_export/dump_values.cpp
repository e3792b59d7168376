#include "app/energy_export/dump_values.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>

#include "foundation/strings/leading_int.h"
#include "foundation/time/time_stamp.h"

namespace {

// The stamp at the start of a row text: its first fourteen characters, fewer
// when the text ends before them.
std::string_view StampText(const char* text) {
    return std::string_view(text, strnlen(text, 14));
}

constexpr size_t kHourCacheLimit = 1 << 16;

// The seconds of the hour's start.
int32_t HourStart(const platform::CalendarFields& hour) {
    platform::CalendarFields start = hour;
    start.minute = 0;
    start.second = 0;
    return LocalStandardSeconds(start);
}

// The value of the usual dump value texts, [-+]digits[.digits] and nothing
// after them, with at most 15 significant digits and at most 22 after the
// point; false, with nothing stored, for any other text.  The digits read as
// a whole number and the power of ten are both exact doubles, so their one
// correctly rounded quotient is the double the run-time library's strtod
// reads from the text (a minus sign on zero gives minus zero, as there).
bool ReadPlainDecimal(const char* text, double* value) {
    static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr int kMaxSignificant = 15;
    constexpr int kMaxDecimals = 22;
    const char* p = text;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') {
        ++p;
    }
    uint64_t digits = 0;
    int significant = 0;
    int decimals = 0;
    bool any_digit = false;
    // The digits before the point, then those after it.
    for (int part = 0; part < 2; ++part) {
        for (; *p >= '0' && *p <= '9'; ++p) {
            any_digit = true;
            if (digits != 0 || *p != '0') {
                if (++significant > kMaxSignificant) {
                    return false;
                }
                digits = digits * 10 + static_cast<uint64_t>(*p - '0');
            }
            if (part == 1 && ++decimals > kMaxDecimals) {
                return false;
            }
        }
        if (part == 0) {
            if (*p != '.') {
                break;
            }
            ++p;
        }
    }
    if (!any_digit || *p != '\0') {
        return false;
    }
    const double magnitude = static_cast<double>(digits) / kPowersOfTen[decimals];
    *value = negative ? -magnitude : magnitude;
    return true;
}

}  // namespace

int32_t ParseTimeStampA(const char* text) {
    return text == nullptr ? -1 : TimeStampSeconds(StampText(text));
}

int32_t CHourStarts::Get(int64_t key, const platform::CalendarFields& hour) {
    std::lock_guard lock(mutex_);
    auto found = starts_.find(key);
    if (found == starts_.end()) {
        if (starts_.size() >= kHourCacheLimit) {
            starts_.clear();
        }
        found = starts_.emplace(key, HourStart(hour)).first;
    }
    return found->second;
}

namespace {

// The seconds of an hour's start plus those into it; -1 past the range.
int32_t SecondsInto(int32_t hour_start, int32_t into) {
    const int64_t seconds = int64_t{hour_start} + into;
    return seconds > std::numeric_limits<int32_t>::max() ? -1 : static_cast<int32_t>(seconds);
}

}  // namespace

bool CTimeStampReader::ReadUsualStamp(const char* text, UsualStamp* stamp) {
    // Each digit is looked at only after the one before it was a digit, so
    // no byte past the text's end is read.
    int32_t d[14];
    for (size_t i = 0; i < 14; ++i) {
        d[i] = static_cast<unsigned char>(text[i]) - '0';
        if (d[i] < 0 || d[i] > 9) {
            return false;
        }
    }
    return UsualStampOf(d, stamp);
}

bool CTimeStampReader::UsualStampOf(const int32_t (&d)[14], UsualStamp* stamp) {
    if (d[10] > 5 || d[12] > 5) {
        return false;  // minute or second beyond 59
    }
    const int32_t year = ((d[0] * 10 + d[1]) * 10 + d[2]) * 10 + d[3];
    const int32_t month = d[4] * 10 + d[5];
    const int32_t day = d[6] * 10 + d[7];
    const int32_t hour = d[8] * 10 + d[9];
    stamp->hour_digits = ((int64_t{year} * 100 + month) * 100 + day) * 100 + hour;
    // A month counted as 32 days: the hours of about five months have places
    // of their own.
    stamp->place = static_cast<size_t>(((year * 13 + month) * 32 + day) * 24 + hour);
    stamp->into_hour = (d[10] * 10 + d[11]) * 60 + d[12] * 10 + d[13];
    return true;
}

namespace {

// True when each of the eight bytes is an ASCII digit: its high half 3, and
// still 3 with six added (no byte carries into the next one then).
bool EightDigits(uint64_t bytes) {
    constexpr uint64_t kHighHalves = 0xF0F0F0F0F0F0F0F0ull;
    constexpr uint64_t kThrees = 0x3030303030303030ull;
    constexpr uint64_t kSixes = 0x0606060606060606ull;
    return (bytes & kHighHalves) == kThrees && ((bytes + kSixes) & kHighHalves) == kThrees;
}

uint64_t LoadEight(const char* text) {
    uint64_t bytes = 0;
    std::memcpy(&bytes, text, sizeof bytes);
    return bytes;
}

}  // namespace

int32_t CTimeStampReader::Read(const char* text) {
    if (text == nullptr) {
        return -1;
    }
    UsualStamp usual;
    return ReadWith(text, ReadUsualStamp(text, &usual) ? &usual : nullptr);
}

bool CTimeStampReader::ReadDigits(const char* text, int32_t* seconds) {
    // The stamp's characters 0..7 and 6..13.
    if (!EightDigits(LoadEight(text)) || !EightDigits(LoadEight(text + 6))) {
        return false;
    }
    int32_t d[14];
    for (size_t i = 0; i < 14; ++i) {
        d[i] = text[i] - '0';
    }
    UsualStamp usual;
    *seconds = ReadWith(text, UsualStampOf(d, &usual) ? &usual : nullptr);
    return true;
}

int32_t CTimeStampReader::ReadWith(const char* text, const UsualStamp* usual) {
    // The usual stamp of an hour read lately: its start from the small table
    // of recent hours, which holds the ten digits each slot was filled with,
    // so an hour that meets another's slot is never mistaken for it.
    RecentHour* recent = nullptr;
    if (usual != nullptr) {
        if (recent_.empty()) {
            recent_.resize(kRecentHours);
        }
        recent = &recent_[usual->place % kRecentHours];
        if (recent->hour_digits == usual->hour_digits) {
            return SecondsInto(recent->start, usual->into_hour);
        }
    }
    const platform::CalendarFields fields = TimeStampFields(StampText(text));
    if (fields.minute < 0 || fields.minute > 59 || fields.second < 0 || fields.second > 59) {
        return LocalStandardSeconds(fields);
    }
    // Year, month, day and hour are at most four digits each.
    const int64_t key =
        ((int64_t{fields.year} * 100 + fields.month) * 100 + fields.day) * 100 + fields.hour;
    auto found = hour_starts_.find(key);
    if (found == hour_starts_.end()) {
        if (hour_starts_.size() >= kHourCacheLimit) {
            hour_starts_.clear();
        }
        const int32_t start = shared_ != nullptr ? shared_->Get(key, fields) : HourStart(fields);
        found = hour_starts_.emplace(key, start).first;
    }
    const int32_t start = found->second;
    if (start < 0) {
        return LocalStandardSeconds(fields);  // the hour starts outside the range
    }
    if (recent != nullptr) {
        recent->hour_digits = usual->hour_digits;
        recent->start = start;
    }
    return SecondsInto(start, fields.minute * 60 + fields.second);
}

int32_t IsTrueText(const char* text) {
    return text != nullptr && std::strcmp(text, "true") == 0 ? 1 : 0;
}

int32_t TextToInt(const char* text) {
    return text == nullptr ? 0 : LeadingDecimalInt(text, std::numeric_limits<size_t>::max());
}

double TextToDouble(const char* text) {
    if (text == nullptr) {
        return 0.0;
    }
    double value = 0.0;
    if (ReadPlainDecimal(text, &value)) {
        return value;
    }
    value = std::strtod(text, nullptr);
    return std::isfinite(value) ? value : 0.0;
}

float TextToFloat(const char* text) {
    const double value = TextToDouble(text);
    if (value > FLT_MAX) {
        return FLT_MAX;
    }
    if (value < -FLT_MAX) {
        return -FLT_MAX;
    }
    return static_cast<float>(value);
}
