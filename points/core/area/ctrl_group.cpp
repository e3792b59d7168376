/*
 * Loads one group record from a text stream and turns its identifiers into point pointers.
 * LoadData checks the frame, fills the common block and collects the identifiers; LinkMembers then
 * resolves them into a second array, so one index names the same member in both. LoadData calls
 * LinkMembers while it holds the object's lock, so that lock has to let its holder enter again.
 */
#include "points/core/area/ctrl_group.h"

#include "foundation/framework/semaphore.h"
#include "points/core/area/record_lines.h"
#include "points/core/mira_point.h"
#include "points/core/textblock/block_lines.h"
#include "points/core/textblock/holder_sections.h"

namespace {

constexpr char16_t kNoName[] = u"NoName";

constexpr RecordFrame kGroupFrame{"Grp\n",
                                  ":Grp\n",
                                  "No StartBlock of Grp",
                                  "Illegal Start Name of Grp",
                                  "Illegal Version of Grp",
                                  "Illegal End Name of Grp"};

}  // namespace

CMiraCtrlGroup::CMiraCtrlGroup() {
    m_GCom.values[1] = 15;
    m_GCom.values[2] = 2;
    // The loop stops before the terminator, so what follows the six letters in both fields is what
    // GCom_t starts with.
    for (int32_t k = 0; kNoName[k] != 0; ++k) {
        m_GCom.name[k] = kNoName[k];
        m_GCom.short_name[k] = kNoName[k];
    }
}

bool CMiraCtrlGroup::LoadData(CUtlFFSStream& stream) {
    CUtlSemaphore guard(this);
    if (!ReadRecordHead(stream, kGroupFrame) || LoadGComBlock(stream, m_GCom) != 1) {
        return false;
    }
    // Reached only once the head and the common block are read, so an earlier failure leaves the
    // old members in place. A bad end line fails later, with the new members already linked.
    m_MemberIds.RemoveAll(1);
    // The argument ReadInt runs before the body of CapMemberCount, so the bytes left are measured
    // behind the count line.
    const int32_t count = CapMemberCount(stream, ReadInt(stream), 1);
    for (int32_t k = 0; k < count; ++k) {
        m_MemberIds.Add(ReadInt(stream));
    }
    LinkMembers();
    return ReadRecordEnd(stream, kGroupFrame);
}

void CMiraCtrlGroup::LinkMembers() {
    CUtlSemaphore guard(this);
    m_MemberPnts.RemoveAll();
    m_MemberPnts.SetSize(m_MemberIds.GetSize());
    for (int32_t k = 0; k < m_MemberIds.GetSize(); ++k) {
        m_MemberPnts.SetAt(k, LookupPoint(m_MemberIds.GetAt(k)));
    }
}

GCom_t CMiraCtrlGroup::GetGCom() {
    CUtlSemaphore guard(this);
    return m_GCom;
}

int32_t CMiraCtrlGroup::GetMemberCount() {
    CUtlSemaphore guard(this);
    return m_MemberIds.GetSize();
}

int32_t CMiraCtrlGroup::GetMemberId(int32_t index) {
    CUtlSemaphore guard(this);
    // A stored identifier can itself be -1, so this result alone does not prove that the index is
    // outside the list.
    return m_MemberIds.IsValidIndex(index) ? m_MemberIds.GetAt(index) : -1;
}

CMiraPoint* CMiraCtrlGroup::GetMemberPoint(int32_t index) {
    CUtlSemaphore guard(this);
    if (!m_MemberPnts.IsValidIndex(index)) {
        return nullptr;
    }
    return static_cast<CMiraPoint*>(m_MemberPnts.GetAt(index));
}
