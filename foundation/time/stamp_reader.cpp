#include "foundation/time/stamp_reader.h"

#include <bit>
#include <cstring>
#include <limits>
#include <new>

#include "foundation/time/time_stamp.h"

namespace {

constexpr size_t kStampLength = 14;

// True when each of the eight bytes is an ASCII digit: its high half 3, and
// still 3 with six added (no byte carries into the next one then).
bool EightDigits(const char* text) {
    uint64_t bytes = 0;
    std::memcpy(&bytes, text, sizeof bytes);
    constexpr uint64_t kHighHalves = 0xF0F0F0F0F0F0F0F0ull;
    constexpr uint64_t kThrees = 0x3030303030303030ull;
    constexpr uint64_t kSixes = 0x0606060606060606ull;
    return (bytes & kHighHalves) == kThrees && ((bytes + kSixes) & kHighHalves) == kThrees;
}

// The stamp's characters 0..7 and 6..13 are digits.
bool FourteenDigits(const char* text) {
    return EightDigits(text) && EightDigits(text + 6);
}

// The eight ASCII digits at text (a little-endian word) as the four numbers
// of their pairs, each in the low byte of a 16-bit lane, the first pair
// lowest: a digit times ten is at most 90 and with the next one 99, so no
// byte carries into the next.
uint64_t TwoDigitNumbers(const char* text) {
    uint64_t digits = 0;
    std::memcpy(&digits, text, sizeof digits);
    digits -= 0x3030303030303030ull;
    return (digits * 10 + (digits >> 8)) & 0x00FF00FF00FF00FFull;
}

// The seconds of an hour's start plus those into it; -1 outside the range.
int32_t SecondsInto(int32_t hour_start, int64_t into) {
    const int64_t seconds = int64_t{hour_start} + into;
    return seconds < 0 || seconds > std::numeric_limits<int32_t>::max()
               ? -1
               : static_cast<int32_t>(seconds);
}

// The calendar fields of a stamp's seven two-digit numbers, side by side in
// lanes of kLane bits: numbers 0..3 in the lanes of first, 3..6 in those of
// last, each in the low byte of its lane.
template <int kLane>
platform::CalendarFields FieldsOfNumbers(uint64_t first, uint64_t last) {
    const auto lane = [](uint64_t numbers, int i) {
        return static_cast<int32_t>(numbers >> (i * kLane) & 0xFF);
    };
    platform::CalendarFields fields;
    fields.year = lane(first, 0) * 100 + lane(first, 1) - 1900;
    fields.month = lane(first, 2) - 1;
    fields.day = lane(first, 3);
    fields.hour = lane(last, 1);
    fields.minute = lane(last, 2);
    fields.second = lane(last, 3);
    fields.is_dst = 0;
    return fields;
}

}  // namespace

CHourStarts::CHourStarts(size_t hours) {
    size_t count = 16;
    while (count < hours && count < kMostHours) {
        count *= 2;
    }
    slots_.reset(new (std::nothrow) std::atomic<uint64_t>[count]());
    count_ = slots_ != nullptr ? count : 0;
}

int32_t CTimeStampReader::Read(std::string_view text) {
    text = text.substr(0, kStampLength);
    if (text.size() == kStampLength && FourteenDigits(text.data())) {
        return ReadDigitText(text.data());
    }
    ++text_stamps_;
    return ReadFields(TimeStampFields(text));
}

int32_t CTimeStampReader::Read(const char* text) {
    return text == nullptr ? -1 : Read(std::string_view(text, strnlen(text, kStampLength)));
}

bool CTimeStampReader::ReadDigits(const char* text, int32_t* seconds) {
    if (!FourteenDigits(text)) {
        return false;
    }
    *seconds = ReadDigitText(text);
    return true;
}

int32_t CTimeStampReader::ReadDigitText(const char* text) {
    if constexpr (std::endian::native == std::endian::little) {
        // Characters 0..7 and 6..13 as the four two-digit numbers of each.
        return ReadFields(FieldsOfNumbers<16>(TwoDigitNumbers(text), TwoDigitNumbers(text + 6)));
    } else {
        uint64_t first = 0;
        uint64_t last = 0;
        for (int i = 0; i < 4; ++i) {
            const auto number = [text](int at) {
                return static_cast<uint64_t>((text[at] - '0') * 10 + (text[at + 1] - '0'));
            };
            first |= number(2 * i) << (16 * i);
            last |= number(6 + 2 * i) << (16 * i);
        }
        return ReadFields(FieldsOfNumbers<16>(first, last));
    }
}

int32_t CTimeStampReader::ReadPackedDigits(const unsigned char* pairs) {
    if constexpr (std::endian::native == std::endian::little) {
        // Bytes 0..3 and 3..6 side by side (the shared byte meets itself),
        // then each byte's two digits as their number: sixteen times the
        // high one and the low one, less six times the high one (at most
        // 54, so no byte borrows from the next).
        uint32_t first = 0;
        uint32_t last = 0;
        std::memcpy(&first, pairs, sizeof first);
        std::memcpy(&last, pairs + 3, sizeof last);
        uint64_t n = first | uint64_t{last} << 24;
        n -= ((n >> 4) & 0x0F0F0F0F0F0F0F0Full) * 6;
        return ReadFields(FieldsOfNumbers<8>(n, n >> 24));
    } else {
        char text[kStampLength];
        for (size_t i = 0; i < kStampLength; i += 2) {
            text[i] = static_cast<char>('0' + (pairs[i / 2] >> 4));
            text[i + 1] = static_cast<char>('0' + (pairs[i / 2] & 0x0F));
        }
        return ReadDigitText(text);
    }
}

int32_t CTimeStampReader::ReadFields(platform::CalendarFields fields) {
    const int32_t minute = fields.minute;
    const int32_t second = fields.second;
    fields.minute = 0;
    fields.second = 0;
    const int32_t start = HourStart(fields);
    if (start < 0) {
        // No start for this hour in 32 bits: the carried minutes may still
        // reach a valid moment, so the zone is asked for the whole stamp.
        fields.minute = minute;
        fields.second = second;
        return LocalStandardSeconds(fields);
    }
    return SecondsInto(start, int64_t{minute} * 60 + second);
}

int32_t CTimeStampReader::HourStart(const platform::CalendarFields& hour) {
    if (shared_ != nullptr && shared_->count_ > 0 && hour.year >= 0 && hour.year < 256 &&
        hour.month >= 0 && hour.month < 12 && hour.day >= 1 && hour.day <= 31 && hour.hour >= 0 &&
        hour.hour < 24) {
        const uint64_t form =
            ((static_cast<uint64_t>(hour.year) * 12 + static_cast<uint64_t>(hour.month)) * 31 +
             static_cast<uint64_t>(hour.day - 1)) *
                24 +
            static_cast<uint64_t>(hour.hour);
        std::atomic<uint64_t>& slot = shared_->slots_[form & (shared_->count_ - 1)];
        const uint64_t word = slot.load(std::memory_order_relaxed);
        if (word >> 32 == form + 1) {
            return static_cast<int32_t>(static_cast<uint32_t>(word));
        }
        const int32_t start = LocalStandardSeconds(hour);
        slot.store(((form + 1) << 32) | static_cast<uint32_t>(start), std::memory_order_relaxed);
        return start;
    }
    // Month, day and hour lie within -10 .. 99 (two characters each): each
    // takes bits of its own, so the key is exact.
    const int64_t key =
        (((int64_t{hour.year} + 2000) * 2048 + (hour.month + 1000)) * 2048 + (hour.day + 1000)) *
            2048 +
        (hour.hour + 1000);
    const uint64_t hash = static_cast<uint64_t>(key) * 0x9E3779B97F4A7C15ull;
    if (own_ == nullptr) {
        own_.reset(new (std::nothrow) OwnHour[kOwnHours]);
        if (own_ == nullptr) {
            return LocalStandardSeconds(hour);
        }
    }
    OwnHour& slot = own_[static_cast<size_t>(hash >> (64 - kOwnHourBits))];
    if (slot.key != key) {
        slot.key = key;
        slot.start = LocalStandardSeconds(hour);
    }
    return slot.start;
}
