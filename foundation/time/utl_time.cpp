/*
 * Breaks moments down into local calendar fields using two zones: seconds go through the settings
 * zone, calendar fields through the process zone. The settings zone is copied when it is needed,
 * so a new record affects later conversions but not a CUtlHourTimes already built. That reader
 * looks for a row's clock hour in the shared slots, then in its own, and converts it when both
 * miss, sharing the result. An hour that is one whole clock hour yields minutes and seconds by
 * division; the others are converted again for each row.
 */
#include "foundation/time/utl_time.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <forward_list>
#include <limits>
#include <mutex>
#include <new>

#include "platform/stdout.h"

namespace {

// Every record handed down is kept, so a conversion on another thread that
// still reads an earlier one never reads a freed record; the current one is
// published through one pointer (it is set a few times in a run at most).
std::mutex g_zones_mutex;
// A list, because its nodes stay where they are when another is added, so pointers already loaded
// from g_zone remain valid.
std::forward_list<platform::TimeZoneInfo> g_zones;
std::atomic<const platform::TimeZoneInfo*> g_zone{nullptr};

platform::TimeZoneInfo SettingsZone() {
    const platform::TimeZoneInfo* zone = g_zone.load(std::memory_order_acquire);
    return zone != nullptr ? *zone : platform::TimeZoneInfo{};
}

int32_t SaturateSeconds(int64_t seconds) {
    if (seconds > std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    if (seconds < std::numeric_limits<int32_t>::min()) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(seconds);
}

}  // namespace

void SetSettingsTimeZone(const platform::TimeZoneInfo& zone) {
    std::lock_guard lock(g_zones_mutex);
    g_zones.push_front(zone);
    // The release store pairs with the acquire load in SettingsZone, so a thread that sees the
    // pointer also sees the finished record.
    g_zone.store(&g_zones.front(), std::memory_order_release);
}

CUtlTime::CUtlTime() {
    platform::CalendarFields fields;
    fields.year = 96;
    fields.month = 0;
    fields.day = 1;
    fields.is_dst = 0;
    local_ = fields;
    int32_t seconds = 0;
    if (platform::ProcessLocalToSeconds(&fields, &seconds)) {
        seconds_ = seconds;
        local_ = fields;
    }
}

CUtlTime::CUtlTime(int32_t seconds) : seconds_(seconds) {
    local_ = platform::ZoneLocalFromUtc(seconds, SettingsZone());
    // Cleared to keep the promise that a time made from seconds has 0 in these three fields.
    local_.weekday = 0;
    local_.year_day = 0;
    local_.is_dst = 0;
}

// The trailing parentheses zero the slots, and a zero word matches no hour because of the index
// bias. On failed allocation slots_ is null and the reader's constructor drops the shared table.
CSharedHourTimes::CSharedHourTimes() : slots_(new (std::nothrow) std::atomic<uint64_t>[kSlots]()) {}

CUtlHourTimes::CUtlHourTimes(CSharedHourTimes* shared)
    : zone_(SettingsZone()),
      shared_(shared != nullptr && shared->slots_ != nullptr ? shared : nullptr) {}

void CUtlHourTimes::Convert(int64_t index, Hour* hour) const {
    constexpr int64_t kHour = 3600;
    const platform::CalendarFields first = platform::ZoneLocalFromUtc(index * kHour, zone_);
    const platform::CalendarFields last =
        platform::ZoneLocalFromUtc(index * kHour + kHour - 1, zone_);
    hour->key = index;
    // The first and last second must read mm:ss 00:00 and 59:59 within the same local hour. A zone
    // 30 minutes off starts at minute 30 and fails this.
    hour->whole = first.minute == 0 && first.second == 0 && last.minute == 59 &&
                  last.second == 59 && last.hour == first.hour && last.day == first.day &&
                  last.month == first.month && last.year == first.year;
    hour->year = first.year;
    hour->month = static_cast<int8_t>(first.month);
    hour->day = static_cast<int8_t>(first.day);
    hour->hour = static_cast<int8_t>(first.hour);
}

namespace {

// A shared slot's word: the hour's index plus kIndexBias in the high half
// (never 0 for a 32-bit hour), the year since 1900 plus kYearBias (16
// bits), month (4), day (5), hour (5) and the whole flag in the low half.
constexpr int64_t kIndexBias = int64_t{1} << 20;
// The bias keeps years before 1900 non-negative in 16 bits: 2024 is 124 and is stored as 32892.
constexpr int32_t kYearBias = 1 << 15;

}  // namespace

bool CUtlHourTimes::SharedHour(int64_t index, Hour* hour) const {
    // The mask works because kSlots is a power of two, and it also maps negative hours into the
    // table: -1 goes to slot 16383.
    const std::atomic<uint64_t>& slot =
        shared_->slots_[static_cast<size_t>(index) & (CSharedHourTimes::kSlots - 1)];
    // Relaxed order is enough, since the index and the fields travel in one word and no other
    // memory depends on it.
    const uint64_t word = slot.load(std::memory_order_relaxed);
    if (word >> 32 != static_cast<uint64_t>(index + kIndexBias)) {
        return false;
    }
    hour->key = index;
    hour->year = static_cast<int32_t>(word >> 16 & 0xFFFF) - kYearBias;
    hour->month = static_cast<int8_t>(word >> 12 & 0xF);
    hour->day = static_cast<int8_t>(word >> 7 & 0x1F);
    hour->hour = static_cast<int8_t>(word >> 2 & 0x1F);
    hour->whole = (word & 1) != 0;
    return true;
}

void CUtlHourTimes::Share(const Hour& hour) {
    // Fields that do not fit the word stay in this reader's own hours.
    const int64_t year = int64_t{hour.year} + kYearBias;
    // A value too wide for its bits would spill into its neighbour's and be read back as another
    // time.
    if (year < 0 || year > 0xFFFF || hour.month < 0 || hour.month >= 12 || hour.day < 0 ||
        hour.day >= 32 || hour.hour < 0 || hour.hour >= 24) {
        return;
    }
    const uint64_t word =
        static_cast<uint64_t>(hour.key + kIndexBias) << 32 | static_cast<uint64_t>(year) << 16 |
        static_cast<uint64_t>(hour.month) << 12 | static_cast<uint64_t>(hour.day) << 7 |
        static_cast<uint64_t>(hour.hour) << 2 | (hour.whole ? 1u : 0u);
    shared_->slots_[static_cast<size_t>(hour.key) & (CSharedHourTimes::kSlots - 1)].store(
        word, std::memory_order_relaxed);
}

CUtlTime CUtlHourTimes::Make(int32_t seconds) {
    constexpr int64_t kHour = 3600;
    // Rounds down for negative seconds too: -1 and -3600 both give hour -1, and -3601 gives -2,
    // where plain division would put -1 in hour 0.
    const int64_t index = (seconds >= 0 ? seconds : int64_t{seconds} - (kHour - 1)) / kHour;
    Hour shared;
    const Hour* found = &shared;
    if (shared_ == nullptr || !SharedHour(index, &shared)) {
        Hour& own = hours_.Place(index);
        // The entry may still hold another hour, so its key decides whether it has to be
        // converted.
        if (own.key != index) {
            Convert(index, &own);
            if (shared_ != nullptr) {
                Share(own);
            }
        }
        found = &own;
    }
    const Hour& hour = *found;
    platform::CalendarFields local;
    if (hour.whole) {
        // Stays within 0..3599 because the index was rounded down; second -1 is 3599 into hour -1,
        // which gives 59:59.
        const int64_t into = int64_t{seconds} - index * kHour;
        local.year = hour.year;
        local.month = hour.month;
        local.day = hour.day;
        local.hour = hour.hour;
        local.minute = static_cast<int32_t>(into / 60);
        local.second = static_cast<int32_t>(into % 60);
    } else {
        local = platform::ZoneLocalFromUtc(seconds, zone_);
    }
    local.weekday = 0;
    local.year_day = 0;
    local.is_dst = 0;
    return CUtlTime(seconds, local);
}

int32_t CUtlTime::Set(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute) {
    // Fields whose count from 1900 (or from 0 for the month) leaves the
    // 32-bit range lie far outside the seconds range anyway.
    const int64_t years_since_1900 = int64_t{year} - 1900;
    const int64_t month_index = int64_t{month} - 1;
    // Lower bounds suffice, since subtracting from a 32-bit value cannot pass the upper one.
    if (years_since_1900 < std::numeric_limits<int32_t>::min() ||
        month_index < std::numeric_limits<int32_t>::min()) {
        return 0;
    }
    platform::CalendarFields fields;
    fields.second = 0;
    fields.minute = minute;
    fields.hour = hour;
    fields.day = day;
    fields.month = static_cast<int32_t>(month_index);
    fields.year = static_cast<int32_t>(years_since_1900);
    // -1 leaves it to the process zone whether daylight saving applies at that moment.
    fields.is_dst = -1;
    platform::CalendarFields normalised = fields;
    int32_t seconds = 0;
    if (!platform::ProcessLocalToSeconds(&normalised, &seconds)) {
        // The retry starts from the untouched fields, as the failed call may have altered its
        // copy, and this time takes daylight saving as off.
        normalised = fields;
        normalised.is_dst = 0;
        if (!platform::ProcessLocalToSeconds(&normalised, &seconds)) {
            return 0;
        }
    }
    // Both members are written after a successful conversion, so a failed Set leaves the time as
    // it was.
    seconds_ = seconds;
    local_ = normalised;
    return 1;
}

CUtlTime CUtlTime::Now() {
    // A clock beyond the 32-bit range gives the nearest end instead of wrapping to a distant date.
    return CUtlTime(SaturateSeconds(platform::CurrentUtcSeconds()));
}

void CUtlTime::Print() const {
    char text[96];
    std::snprintf(text, sizeof text, "%d/%.2d/%.2d %.2d:%.2d.%.2d%s", GetYear(), GetMonth(),
                  local_.day, local_.hour, local_.minute, local_.second,
                  local_.is_dst > 0 ? " (in DST)" : "");
    platform::WriteStdout(text);
}

CUtlTime* ConstructUtlTimeAt(void* place, const void* record) {
    if (place == nullptr || record == nullptr) {
        return nullptr;
    }
    int32_t seconds;
    // Copied bytewise, because the record need not be aligned for a 32-bit integer.
    std::memcpy(&seconds, record, sizeof seconds);
    // The caller provides storage of the size and alignment of CUtlTime and remains its owner;
    // nothing is allocated here.
    return new (place) CUtlTime(seconds);
}
