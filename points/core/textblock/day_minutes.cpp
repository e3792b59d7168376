#include "points/core/textblock/day_minutes.h"

#include "points/core/textblock/block_lines.h"

bool ReadDayHead(int32_t& last_index, int32_t& day_end, CUtlFFSStream& stream) {
    last_index = ReadInt(stream);
    if (last_index < 0 || last_index >= kDayMinutes) {
        return false;
    }
    day_end = ReadInt(stream);
    return true;
}

void ReadDayMinutes(int32_t (&minutes)[kDayMinutes], CUtlFFSStream& stream) {
    minutes[0] = ReadInt(stream);
    for (int32_t m = 1; m < kDayMinutes; ++m) {
        const int32_t value = ReadInt(stream);
        minutes[m] = value != 0 ? value : minutes[m - 1];
    }
}

int32_t WriteDayHead(int32_t last_index, int32_t day_end, CUtlFFSStream& stream) {
    return WriteInt(stream, last_index) != 0 && WriteInt(stream, day_end) != 0 ? 1 : 0;
}

int32_t WriteDayMinutes(const int32_t (&minutes)[kDayMinutes], CUtlFFSStream& stream) {
    if (WriteInt(stream, minutes[0]) == 0) {
        return 0;
    }
    for (int32_t m = 1; m < kDayMinutes; ++m) {
        const int32_t ok =
            minutes[m] == minutes[m - 1] ? WriteLine(stream, "\n") : WriteInt(stream, minutes[m]);
        if (ok == 0) {
            return 0;
        }
    }
    return 1;
}
