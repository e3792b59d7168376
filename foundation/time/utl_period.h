// A daily period from hh:mm to hh:mm; an end of 24:00 closes the day.
#pragma once

#include <cstdint>
#include <optional>

#include "foundation/base/root_object.h"

class CUtlPeriod : public CFrmRootObject {
public:
    // 00:00 - 00:00.
    CUtlPeriod() = default;
    // Ends the process (fatalError) when the period is invalid; data read
    // from a file goes through MakeChecked or TrySet instead.
    CUtlPeriod(uint8_t start_hour, uint8_t start_minute, uint8_t end_hour, uint8_t end_minute);
    CUtlPeriod(const CUtlPeriod& other) = default;
    CUtlPeriod& operator=(const CUtlPeriod& other) = default;

    // An end of exactly 24:00 is valid whatever the start; otherwise hours
    // must be at most 23 and minutes at most 59.
    static bool IsValid(uint8_t start_hour, uint8_t start_minute, uint8_t end_hour,
                        uint8_t end_minute);
    static std::optional<CUtlPeriod> MakeChecked(uint8_t start_hour, uint8_t start_minute,
                                                 uint8_t end_hour, uint8_t end_minute);

    // The four stored bytes in field order, as the constructor.
    void Set(const uint8_t stored[4]);
    // Set for data read from a file: false, period unchanged, when invalid.
    bool TrySet(const uint8_t stored[4]);

    uint8_t GetStartHour() const { return start_hour_; }
    uint8_t GetStartMinute() const { return start_minute_; }
    uint8_t GetEndHour() const { return end_hour_; }
    uint8_t GetEndMinute() const { return end_minute_; }

private:
    uint8_t start_hour_ = 0;
    uint8_t start_minute_ = 0;
    uint8_t end_hour_ = 0;
    uint8_t end_minute_ = 0;
};
