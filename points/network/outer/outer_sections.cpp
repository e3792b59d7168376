/*
 * Reads and writes the bodies of the day table and defrost sections, both ways in the same field
 * order. A writer stops at its first failed write and returns 0, otherwise 1.
 */
#include "points/network/outer/outer_sections.h"

#include "points/core/textblock/block_lines.h"

bool ReadChikuTFields(XrOuterDayTable_t& table, CUtlFFSStream& stream) {
    // The head is checked first, so a last index of 1440 refuses the table before a minute is
    // read.
    if (!ReadDayHead(table.last_index, table.day_end, stream)) {
        return false;
    }
    ReadDayMinutes(table.minutes, stream);
    return true;
}

int32_t WriteChikuTFields(const XrOuterDayTable_t& table, CUtlFFSStream& stream) {
    return WriteDayHead(table.last_index, table.day_end, stream) != 0 &&
                   WriteDayMinutes(table.minutes, stream) != 0
               ? 1
               : 0;
}

bool ReadDefrostPFields(DefrostP_t& table, CUtlFFSStream& stream) {
    table.first = ReadInt(stream);
    const uint32_t count = static_cast<uint32_t>(ReadInt(stream));
    // Values past the sixth window stay in the stream, so a count of 7 fails at the section's end
    // line.
    const int32_t windows = count <= static_cast<uint32_t>(kDefrostWindows)
                                ? static_cast<int32_t>(count)
                                : kDefrostWindows;
    for (int32_t i = 0; i < windows; ++i) {
        table.starts[i] = ReadInt(stream);
        table.lengths[i] = ReadInt(stream);
    }
    return true;
}

int32_t WriteDefrostPFields(const DefrostP_t& table, CUtlFFSStream& stream) {
    if (WriteInt(stream, table.first) == 0 || WriteInt(stream, kDefrostWindows) == 0) {
        return 0;
    }
    for (int32_t i = 0; i < kDefrostWindows; ++i) {
        if (WriteInt(stream, table.starts[i]) == 0 || WriteInt(stream, table.lengths[i]) == 0) {
            return 0;
        }
    }
    return 1;
}
