// CMiraCtrlArea: a named collection of points and of other areas.  Areas
// 0..10 are the controller's fixed categories (0 the top area, 1 all points,
// 2 indoor units, 3 ventilators, 4 digital, 5 analog, 6 pulse, 7 outdoor
// units, 8 chillers, 9 desiccant ventilators, 10 the hot-water system) and
// are named by the catalogue; areas made by users have identifiers from 101
// and carry their own names.  The point manager owns a fixed set of area
// objects; a free one has its valid flag clear.  Every access goes through
// the manager's area lock (area_access.h).
#pragma once

#include <cstdint>

#include "foundation/containers/area_pnt_id.h"
#include "foundation/containers/obj_array.h"
#include "points/core/gui_lib/disp_state_info.h"
#include "points/core/mdl_abst.h"
#include "points/core/textblock/holder_records.h"

class CLongArray;
class CPntManager;
class CUtlFFSStream;
class CUtlName;

// Number of UTF-16 units of an area name.
inline constexpr int32_t kAreaNameUnits = 32;
// Levels of sub-areas that a point collection expands: the start area is
// level 0, areas below level 99 add nothing.
inline constexpr int32_t kAreaDepthLimit = 100;
// The areas of the fixed categories.
inline constexpr int32_t kTopAreaId = 0;
inline constexpr int32_t kLastSystemAreaId = 10;

// The message number that names a fixed area (0..10), -1 for any other.
int32_t SystemAreaMessage(int32_t area_id);

class CMiraCtrlArea : public CMdlAbst {
public:
    // A free area; the member list has room for 64 pairs and grows by 64.
    CMiraCtrlArea();
    ~CMiraCtrlArea() override = default;
    CMiraCtrlArea(const CMiraCtrlArea&) = delete;
    CMiraCtrlArea& operator=(const CMiraCtrlArea&) = delete;

    // Free again: identifier -1, common value 1000, name and text cleared,
    // no members (the storage kept), display state in its area form, parent
    // marker -1, valid flag 0.
    void Reset();
    // Reset, then in use with the identifier, up to 32 units of the name
    // (null: empty), common value 1010 for area 10 and 1000 otherwise, and
    // the parent marker.
    void Init(int32_t id, const char16_t* name, int32_t parent);

    // Areas 1..10: the fixed categories below the top area.
    static bool IsSystemArea(int32_t id);

    // Appends the pair unless an equal pair is already a member.
    void AddMember(const CMiraCtrlAreaPntID& member);

    // Appends the points of the area and of its sub-areas, starting at the
    // depth (area_collect.cpp).
    void CollectPnts(CLongArray& list, int32_t depth);

    // The display name: the catalogue message of a fixed area, else the
    // name of the common record (up to 32 units, cut at the first NUL).
    void GetName(CUtlName& name);

    // One "Area" record of the "BlockArea" section; true when it was read
    // whole.  A failed record keeps what was read and the valid flag.
    bool LoadData(CUtlFFSStream& stream);

    // Read access under the area's own lock.
    ACom_t GetACom();
    int32_t GetId();
    int32_t GetParent();
    bool IsValid();
    DispStateInfo_t GetDispState();
    int32_t GetMemberCount();
    // The member at the index; {0, -1} outside the list.
    CMiraCtrlAreaPntID GetMember(int32_t index);

private:
    friend class CAreaWalk;

    ACom_t m_ACom;
    CUtlObjArray<CMiraCtrlAreaPntID> m_Members;
    DispStateInfo_t m_DispState;
    int32_t m_nParent = -1;
    uint8_t m_byValid = 0;
};
