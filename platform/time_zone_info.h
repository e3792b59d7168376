// The time-zone record with the layout of a Windows time-zone description:
// a bias in minutes (UTC = local + bias) and, with year 0, two yearly rules
// "week 1..5 (5 the last) of a weekday in a month, at a local hour".
#pragma once

#include <cstdint>

namespace platform {

struct SystemTime {
    uint16_t year = 0;
    uint16_t month = 0;        // 1..12
    uint16_t day_of_week = 0;  // 0 Sunday .. 6 Saturday
    uint16_t day = 0;          // with year 0: week of the month 1..5
    uint16_t hour = 0;
    uint16_t minute = 0;
    uint16_t second = 0;
    uint16_t milliseconds = 0;
};

struct TimeZoneInfo {
    int32_t bias = 0;
    char16_t standard_name[32] = {};
    SystemTime standard_date;  // when daylight saving ends
    int32_t standard_bias = 0;
    char16_t daylight_name[32] = {};
    SystemTime daylight_date;  // when daylight saving starts
    int32_t daylight_bias = 0;
};

}  // namespace platform
