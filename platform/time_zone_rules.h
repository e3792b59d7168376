// What both hosts' time-zone code shares: the zone record evaluated by its
// yearly rules alone, and the process zone as the settings give it (bias held
// to what a zone can carry, rules only when both are in range, its text).
#pragma once

#include <cstdint>

#include "platform/time_zone.h"

namespace platform {

// The local calendar fields of the UTC instant in the zone, by the record's
// rules (see ZoneLocalFromUtc).
CalendarFields ZoneLocalByRules(int64_t utc_seconds, const TimeZoneInfo& zone);

struct ProcessZone {
    int32_t bias = 0;        // minutes, UTC = local + bias, within +-24:59
    bool has_rules = false;  // daylight saving one hour ahead between start and end
    ProcessDstRule start;    // local standard time
    ProcessDstRule end;      // local daylight time
    char text[64] = "LST+0";
};

ProcessZone MakeProcessZone(int32_t bias_minutes, const ProcessDstRule* start,
                            const ProcessDstRule* end);

}  // namespace platform
