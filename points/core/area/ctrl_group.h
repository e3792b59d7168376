// CMiraCtrlGroup: a named list of points, read from the "BlockGrp" section
// of ManagerData.mpd.  The point manager keeps the groups in its group list
// (owned); nothing in this system reads them after loading.
#pragma once

#include <cstdint>

#include "foundation/containers/long_array.h"
#include "foundation/containers/pnt_ptr_array.h"
#include "points/core/mdl_abst.h"
#include "points/core/textblock/holder_records.h"

class CMiraPoint;
class CUtlFFSStream;

class CMiraCtrlGroup : public CMdlAbst {
public:
    // Common record {0, 15, 2, 0, 0}, name and short name "NoName", no
    // members.
    CMiraCtrlGroup();
    ~CMiraCtrlGroup() override = default;
    CMiraCtrlGroup(const CMiraCtrlGroup&) = delete;
    CMiraCtrlGroup& operator=(const CMiraCtrlGroup&) = delete;

    // One "Grp" record, under the group's lock:
    //   ":S", "Grp", version 0, the "GCom" block, the member count n, n
    //   point identifiers, ":Grp".
    // The member points are linked before the end line is read.  True when
    // the record was read whole; the section reader deletes a group whose
    // record failed and appends a complete one to the manager's group list.
    bool LoadData(CUtlFFSStream& stream);

    // Rebuilds the member points from the member identifiers: one entry per
    // identifier, the point LookupPoint finds for it or null.
    void LinkMembers();

    GCom_t GetGCom();
    int32_t GetMemberCount();
    // The identifier at the index, -1 outside the list.
    int32_t GetMemberId(int32_t index);
    // The point linked at the index, null for an identifier that names no
    // point and outside the list.
    CMiraPoint* GetMemberPoint(int32_t index);

private:
    GCom_t m_GCom;
    CLongArray m_MemberIds;
    CPntPtrArray m_MemberPnts;  // not owned
};
