// The reader of the dumps' many time stamps ("YYYYMMDDhhmmss", local
// standard time, see time_stamp.h), for both exports: the stamps of one
// clock hour share the start of that hour, so the zone is asked once an
// hour, not once a stamp.  The stamps are read with daylight saving off, so
// within an hour local time and seconds move together: a stamp is its
// hour's start plus its minutes and seconds, carried over or not, and reads
// exactly as the stamp read alone (LocalStandardSeconds of its
// TimeStampFields).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/time_zone.h"

// The hour starts that every reader of one export shares, for the hours of
// the usual calendar range (years 1900 to 2155, months, days and hours as
// written): each slot one word, the hour's short form and its start, so
// that a word read on any thread is whole and no lock is taken.  A short
// form beyond the slots takes the slot of its low bits.
class CHourStarts {
public:
    static constexpr size_t kMostHours = size_t{1} << 16;

    // Room for about that many hours (16 slots at least, kMostHours at
    // most): an export of fewer stamps cannot have more hours.  Without the
    // memory for the slots the readers keep only their own hours.
    explicit CHourStarts(size_t hours = kMostHours);

private:
    friend class CTimeStampReader;

    std::unique_ptr<std::atomic<uint64_t>[]> slots_;
    size_t count_ = 0;  // a power of two, or 0
};

// Reads the stamps of one thread; with shared hour starts the hours that
// reader has not met come from them.  The hours outside the shared range
// are kept in a small table of the reader's own.
class CTimeStampReader {
public:
    explicit CTimeStampReader(CHourStarts* shared = nullptr) : shared_(shared) {}

    // The seconds of the stamp as it reads alone (only the
    // first fourteen characters count; -1 outside the range).
    int32_t Read(std::string_view text);
    // The same for a text that ends at its NUL; null reads -1.
    int32_t Read(const char* text);
    // Read for a text of at least fourteen readable bytes that begins with
    // fourteen digits, which are checked eight at a time: false, with
    // nothing read, when they are not all digits.
    bool ReadDigits(const char* text, int32_t* seconds);
    // Read for the fourteen digits of a stamp kept two to a byte in seven
    // bytes, the first of each two in the high half: the seconds that Read
    // gives the digits' text, without the text made again nor its digits
    // checked (each half is taken to be a digit).
    int32_t ReadPackedDigits(const unsigned char* pairs);
    // How many stamps Read took whose first fourteen characters are not all
    // digits (read field by field): stamps written another way.
    size_t TextStampsRead() const { return text_stamps_; }

private:
    // The stamp of a text that begins with fourteen digits.
    int32_t ReadDigitText(const char* text);
    // The stamp of the fields, whatever their values.
    int32_t ReadFields(platform::CalendarFields fields);
    // The start of the hour of the fields (minute and second 0), -1 for none.
    int32_t HourStart(const platform::CalendarFields& hour);

    static constexpr int kOwnHourBits = 12;
    static constexpr size_t kOwnHours = size_t{1} << kOwnHourBits;
    struct OwnHour {
        int64_t key = -1;  // no hour has this key
        int32_t start = -1;
    };

    CHourStarts* shared_;
    size_t text_stamps_ = 0;
    std::unique_ptr<OwnHour[]> own_;  // made at the first hour it keeps
};
