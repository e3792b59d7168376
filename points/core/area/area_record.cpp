// The "Area" record of the "BlockArea" section:
//   ":S", "Area", version 0, the "ACom" block, the member count n, n pairs
//   of lines (type, identifier), the parent marker, ":Area".
#include "foundation/framework/error_report.h"
#include "foundation/framework/semaphore.h"
#include "points/core/area/ctrl_area.h"
#include "points/core/area/member_lines.h"
#include "points/core/textblock/block_frame.h"
#include "points/core/textblock/block_lines.h"
#include "points/core/textblock/holder_sections.h"

bool CMiraCtrlArea::LoadData(CUtlFFSStream& stream) {
    CUtlSemaphore guard(this);
    if (ExpectLine(stream, kBlockHeadLine) == 0) {
        PrintLine("No StartBlock of Area");
        return false;
    }
    if (ExpectLine(stream, "Area\n") == 0) {
        PrintLine("Illegal Start Name of Area");
        return false;
    }
    if (ReadInt(stream) != 0) {
        PrintLine("Illegal Version of Area");
        return false;
    }
    if (LoadAComBlock(stream, m_ACom) != 1) {
        return false;
    }
    // Pairs are kept as they come: neither equal pairs nor types are checked
    // here; the collection skips types it does not know.
    const int32_t count = CapMemberCount(stream, ReadInt(stream), 2);
    for (int32_t k = 0; k < count; ++k) {
        m_Members.Add(LoadAreaPntId(stream));
    }
    m_nParent = ReadInt(stream);
    if (ExpectLine(stream, ":Area\n") == 0) {
        PrintLine("Illegal End Name of Area");
        return false;
    }
    m_byValid = 1;
    return true;
}
