#include "points/core/textblock/day_table_series.h"

#include "points/core/textblock/block_frame.h"
#include "points/core/textblock/block_lines.h"

namespace {

constexpr BlockName kChikuT{"ChikuT\n", ":ChikuT\n"};
constexpr BlockName kRS485ChikuT{"RS485ChikuT\n", ":RS485ChikuT\n"};
constexpr BlockName kDefrostP{"DefrostP\n", ":DefrostP\n"};

// The last index and the day end; false for a last index that does not
// name a minute.
bool ReadDayHead(int32_t& last_index, int32_t& day_end, CUtlFFSStream& stream) {
    last_index = ReadInt(stream);
    if (last_index < 0 || last_index >= kDayMinutes) {
        return false;
    }
    day_end = ReadInt(stream);
    return true;
}

void ReadMinutes(int32_t (&minutes)[kDayMinutes], CUtlFFSStream& stream) {
    minutes[0] = ReadInt(stream);
    for (int32_t m = 1; m < kDayMinutes; ++m) {
        const int32_t value = ReadInt(stream);
        minutes[m] = value != 0 ? value : minutes[m - 1];
    }
}

int32_t WriteDayHead(const BlockName& name, int32_t last_index, int32_t day_end,
                     CUtlFFSStream& stream) {
    return WriteSectionHead(stream, name) != 0 && WriteInt(stream, last_index) != 0 &&
                   WriteInt(stream, day_end) != 0
               ? 1
               : 0;
}

int32_t WriteMinutes(const int32_t (&minutes)[kDayMinutes], CUtlFFSStream& stream) {
    if (WriteInt(stream, minutes[0]) == 0) {
        return 0;
    }
    for (int32_t m = 1; m < kDayMinutes; ++m) {
        const int32_t ok = minutes[m] == minutes[m - 1] ? WriteLine(stream, "\n")
                                                        : WriteInt(stream, minutes[m]);
        if (ok == 0) {
            return 0;
        }
    }
    return 1;
}

}  // namespace

int32_t SaveChikuTBlock(CUtlFFSStream& stream, const XrOuterDayTable_t& table) {
    return WriteDayHead(kChikuT, table.last_index, table.day_end, stream) != 0 &&
                   WriteMinutes(table.minutes, stream) != 0 &&
                   WriteLine(stream, kChikuT.end_line) != 0
               ? 1
               : 0;
}

int32_t ReadChikuTFields(XrOuterDayTable_t& table, CUtlFFSStream& stream) {
    if (!ReadDayHead(table.last_index, table.day_end, stream)) {
        return 0;
    }
    ReadMinutes(table.minutes, stream);
    return ExpectBlockEnd(stream, kChikuT);
}

int32_t LoadChikuTBlock(CUtlFFSStream& stream, XrOuterDayTable_t& table) {
    return ReadSectionHead(stream, kChikuT) != 0 ? ReadChikuTFields(table, stream) : 0;
}

int32_t SaveRS485ChikuTBlock(const RS485DayTable_t& table, CUtlFFSStream& stream) {
    if (WriteDayHead(kRS485ChikuT, table.last_index, table.day_end, stream) == 0 ||
        WriteMinutes(table.minutes, stream) == 0 || WriteInt(stream, table.hourly_mode) == 0) {
        return 0;
    }
    for (const int32_t hour : table.hours) {
        if (WriteInt(stream, hour) == 0) {
            return 0;
        }
    }
    return WriteLine(stream, kRS485ChikuT.end_line);
}

int32_t ReadRS485ChikuTFields(RS485DayTable_t& table, CUtlFFSStream& stream) {
    if (!ReadDayHead(table.last_index, table.day_end, stream)) {
        return 0;
    }
    ReadMinutes(table.minutes, stream);
    table.hourly_mode = ReadInt(stream);
    for (int32_t& hour : table.hours) {
        hour = ReadInt(stream);
    }
    return ExpectBlockEnd(stream, kRS485ChikuT);
}

int32_t LoadRS485ChikuTBlock(CUtlFFSStream& stream, RS485DayTable_t& table) {
    return ReadSectionHead(stream, kRS485ChikuT) != 0 ? ReadRS485ChikuTFields(table, stream) : 0;
}

int32_t SaveDefrostPBlock(const DefrostP_t& table, CUtlFFSStream& stream) {
    if (WriteSectionHead(stream, kDefrostP) == 0 || WriteInt(stream, table.first) == 0 ||
        WriteInt(stream, kDefrostWindows) == 0) {
        return 0;
    }
    for (int32_t i = 0; i < kDefrostWindows; ++i) {
        if (WriteInt(stream, table.starts[i]) == 0 || WriteInt(stream, table.lengths[i]) == 0) {
            return 0;
        }
    }
    return WriteLine(stream, kDefrostP.end_line);
}

int32_t ReadDefrostPFields(DefrostP_t& table, CUtlFFSStream& stream) {
    table.first = ReadInt(stream);
    const uint32_t count = static_cast<uint32_t>(ReadInt(stream));
    const int32_t windows =
        count <= static_cast<uint32_t>(kDefrostWindows) ? static_cast<int32_t>(count) : kDefrostWindows;
    for (int32_t i = 0; i < windows; ++i) {
        table.starts[i] = ReadInt(stream);
        table.lengths[i] = ReadInt(stream);
    }
    return ExpectBlockEnd(stream, kDefrostP);
}

int32_t LoadDefrostPBlock(CUtlFFSStream& stream, DefrostP_t& table) {
    return ReadSectionHead(stream, kDefrostP) != 0 ? ReadDefrostPFields(table, stream) : 0;
}
