/*
 * Reads and writes the fields of the day table section; both directions must keep the same order,
 * or saved tables no longer load.
 */
#include "points/io/rs485/rs485_sections.h"

#include "points/core/textblock/block_lines.h"

bool ReadRS485ChikuTFields(RS485DayTable_t& table, CUtlFFSStream& stream) {
    // A bad head, such as a last index of 1440, ends the read before any minute is touched.
    if (!ReadDayHead(table.last_index, table.day_end, stream)) {
        return false;
    }
    ReadDayMinutes(table.minutes, stream);
    table.hourly_mode = ReadInt(stream);
    for (int32_t& hour : table.hours) {
        hour = ReadInt(stream);
    }
    return true;
}

int32_t WriteRS485ChikuTFields(const RS485DayTable_t& table, CUtlFFSStream& stream) {
    if (WriteDayHead(table.last_index, table.day_end, stream) == 0 ||
        WriteDayMinutes(table.minutes, stream) == 0 || WriteInt(stream, table.hourly_mode) == 0) {
        return 0;
    }
    for (const int32_t hour : table.hours) {
        if (WriteInt(stream, hour) == 0) {
            return 0;
        }
    }
    return 1;
}
