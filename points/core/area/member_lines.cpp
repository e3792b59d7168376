/*
 * Reads a type and identifier pair, and limits a member count by the bytes left in the stream.
 */
#include "points/core/area/member_lines.h"

#include <algorithm>

#include "foundation/files/utl_ffs_stream.h"
#include "points/core/textblock/block_lines.h"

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
    const int64_t left = std::max<int64_t>(0, int64_t{stream.GetSize()} - stream.GetPosition());
    // With 9 bytes left and two lines per member, a count of 100 becomes 4.
    return static_cast<int32_t>(std::min<int64_t>(count, left / lines_per_member));
}
