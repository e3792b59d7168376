// The RS485 device point's own sections in its record: its settings
// ("RS485ChikuP") and the day table that follows them only when their
// table switch is 1 ("RS485ChikuT"), each a block of version 0.
#pragma once

#include <cstdint>

#include "points/core/textblock/day_minutes.h"
#include "points/kind/point_record.h"

class CUtlFFSStream;

// The RS485 device point's settings ("RS485ChikuP"): [0] table switch.
struct RS485ChikuP_t {
    int32_t values[5] = {0, 0, 0, 200000, 50000};

    bool operator==(const RS485ChikuP_t&) const = default;
};

inline constexpr LineStep kRS485ChikuPSteps[] = {
    TB_STEP_AT(RS485ChikuP_t, values, 0, kInt32, 0),
    TB_STEP_AT(RS485ChikuP_t, values, 1, kInt32, 0),
    TB_STEP_AT(RS485ChikuP_t, values, 2, kInt32, 0),
    TB_STEP_AT(RS485ChikuP_t, values, 3, kInt32, 0),
    TB_STEP_AT(RS485ChikuP_t, values, 4, kInt32, 0),
};
IO_SECTION(kRS485ChikuP, RS485ChikuP_t, "RS485ChikuP", kRS485ChikuPSteps);

// The RS485 device point's day table ("RS485ChikuT"), 1,467 integers.
struct RS485DayTable_t {
    int32_t last_index = 0;  // the minute written last, 0..1439
    int32_t day_end = 0;
    int32_t minutes[kDayMinutes] = {};
    int32_t hourly_mode = 0;  // the hourly mode when the table was last reset
    int32_t hours[24] = {};

    bool operator==(const RS485DayTable_t&) const = default;
};
static_assert(sizeof(RS485DayTable_t) == 1467 * 4);

// The last index, the day end and the 1,440 minutes (day_minutes.h), then
// the hourly mode and the 24 hourly values.
bool ReadRS485ChikuTFields(RS485DayTable_t& table, CUtlFFSStream& stream);
int32_t WriteRS485ChikuTFields(const RS485DayTable_t& table, CUtlFFSStream& stream);
IO_SECTION_WITH_FIELDS(kRS485ChikuT, RS485DayTable_t, "RS485ChikuT", ReadRS485ChikuTFields,
                       WriteRS485ChikuTFields);
