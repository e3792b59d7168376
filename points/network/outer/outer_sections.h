// The outdoor unit's own sections in its record and the defrost point's:
// the storage settings ("ChikuP"), the day table that follows them only
// when they keep it ("ChikuT") and the defrost schedule ("DefrostP"), each
// a block of version 0.
#pragma once

#include <cstdint>

#include "points/core/textblock/day_minutes.h"
#include "points/kind/point_record.h"

class CUtlFFSStream;

// The outdoor unit's storage settings ("ChikuP"): [0] day-table flag, [1]
// alarm setting of status bit 0x4000, the rest kept as read.
struct XrOuterChikuP_t {
    int32_t values[10] = {0, 1, 0, 1, 1, 30000, 5000, 1, 100, 20};

    bool operator==(const XrOuterChikuP_t&) const = default;
};

inline constexpr LineStep kChikuPSteps[] = {
    TB_STEP_AT(XrOuterChikuP_t, values, 0, kInt32, 0),
    TB_STEP_AT(XrOuterChikuP_t, values, 1, kInt32, 0),
    TB_STEP_AT(XrOuterChikuP_t, values, 2, kInt32, 0),
    TB_STEP_AT(XrOuterChikuP_t, values, 3, kInt32, 0),
    TB_STEP_AT(XrOuterChikuP_t, values, 4, kInt32, 0),
    TB_STEP_AT(XrOuterChikuP_t, values, 5, kInt32, 0),
    TB_STEP_AT(XrOuterChikuP_t, values, 6, kInt32, 0),
    TB_STEP_AT(XrOuterChikuP_t, values, 7, kInt32, 0),
    TB_STEP_AT(XrOuterChikuP_t, values, 8, kInt32, 0),
    TB_STEP_AT(XrOuterChikuP_t, values, 9, kInt32, 0),
};
IO_SECTION(kChikuP, XrOuterChikuP_t, "ChikuP", kChikuPSteps);

// The outdoor unit's day table ("ChikuT").
struct XrOuterDayTable_t {
    int32_t last_index = 0;  // the minute written last, 0..1439
    int32_t day_end = 0;     // 21:59:00 of the table's day
    int32_t minutes[kDayMinutes] = {};

    bool operator==(const XrOuterDayTable_t&) const = default;
};

// The last index, the day end and the 1,440 minutes (day_minutes.h).
bool ReadChikuTFields(XrOuterDayTable_t& table, CUtlFFSStream& stream);
int32_t WriteChikuTFields(const XrOuterDayTable_t& table, CUtlFFSStream& stream);
IO_SECTION_WITH_FIELDS(kChikuT, XrOuterDayTable_t, "ChikuT", ReadChikuTFields, WriteChikuTFields);

inline constexpr int32_t kDefrostWindows = 6;

// The defrost schedule: six windows {start minute, length}, held as the run
// of starts and the run of lengths; a negative start is an empty window.
struct DefrostP_t {
    int32_t first = 0;
    int32_t starts[kDefrostWindows] = {-1, -1, -1, -1, -1, -1};
    int32_t lengths[kDefrostWindows] = {};

    bool operator==(const DefrostP_t&) const = default;
};

// The first int, the window count and the windows {start, length}.  The
// writer writes 6 windows; the reader takes the count as unsigned and reads
// at most 6 (a negative count reads 6), leaving the others as they were.
bool ReadDefrostPFields(DefrostP_t& table, CUtlFFSStream& stream);
int32_t WriteDefrostPFields(const DefrostP_t& table, CUtlFFSStream& stream);
IO_SECTION_WITH_FIELDS(kDefrostP, DefrostP_t, "DefrostP", ReadDefrostPFields, WriteDefrostPFields);
