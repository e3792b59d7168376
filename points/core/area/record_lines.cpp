/*
 * Reads the parts that area and group records share. The caller's RecordFrame supplies both the
 * lines to match and the texts to print, so the same code serves either record. Each reader takes
 * its lines from the stream's current position, so the calls must follow the order of the record.
 */
#include "points/core/area/record_lines.h"

#include <algorithm>

#include "foundation/base/error_report.h"
#include "foundation/files/utl_ffs_stream.h"
#include "points/core/textblock/block_frame.h"
#include "points/core/textblock/block_lines.h"

bool ReadRecordHead(CUtlFFSStream& stream, const RecordFrame& frame) {
    // The chain stops at the first part that differs, so the lines after it stay unread and one
    // text is printed.
    const char* failure = nullptr;
    if (ExpectLine(stream, kBlockHeadLine) == 0) {
        failure = frame.no_start;
    } else if (ExpectLine(stream, frame.name_line) == 0) {
        failure = frame.bad_name;
    } else if (ReadInt(stream) != 0) {
        failure = frame.bad_version;
    }
    if (failure != nullptr) {
        PrintLine(failure);
        return false;
    }
    return true;
}

bool ReadRecordEnd(CUtlFFSStream& stream, const RecordFrame& frame) {
    if (ExpectLine(stream, frame.end_line) == 0) {
        PrintLine(frame.bad_end);
        return false;
    }
    return true;
}

CMiraCtrlAreaPntID LoadAreaPntId(CUtlFFSStream& stream) {
    CMiraCtrlAreaPntID item;
    item.type = ReadInt(stream);
    item.id = ReadInt(stream);
    return item;
}

int32_t CapMemberCount(CUtlFFSStream& stream, int32_t count, int32_t lines_per_member) {
    if (count <= 0 || lines_per_member <= 0) {
        return 0;
    }
    // The subtraction is done in 64 bits, and a position past the end counts as nothing left.
    const int64_t left = std::max<int64_t>(0, int64_t{stream.GetSize()} - stream.GetPosition());
    return static_cast<int32_t>(std::min<int64_t>(count, left / lines_per_member));
}
