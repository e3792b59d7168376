// The "Area" record of the "BlockArea" section:
//   ":S", "Area", version 0, the "ACom" block, the member count n, n pairs
//   of lines (type, identifier), the parent marker, ":Area".
#include "foundation/framework/semaphore.h"
#include "points/core/area/ctrl_area.h"
#include "points/core/area/record_lines.h"
#include "points/core/textblock/block_lines.h"
#include "points/core/textblock/holder_sections.h"

namespace {

constexpr RecordFrame kAreaFrame{"Area\n",
                                 ":Area\n",
                                 "No StartBlock of Area",
                                 "Illegal Start Name of Area",
                                 "Illegal Version of Area",
                                 "Illegal End Name of Area"};

}  // namespace

bool CMiraCtrlArea::LoadData(CUtlFFSStream& stream) {
    CUtlSemaphore guard(this);
    if (!ReadRecordHead(stream, kAreaFrame) || LoadAComBlock(stream, m_ACom) != 1) {
        return false;
    }
    // Pairs are kept as they come: neither equal pairs nor types are checked
    // here; the collection skips types it does not know.
    const int32_t count = CapMemberCount(stream, ReadInt(stream), 2);
    for (int32_t k = 0; k < count; ++k) {
        m_Members.Add(LoadAreaPntId(stream));
    }
    m_nParent = ReadInt(stream);
    if (!ReadRecordEnd(stream, kAreaFrame)) {
        return false;
    }
    m_byValid = 1;
    return true;
}
