// The point collection of an area: its point members in stored order, each
// sub-area expanded in place down to the depth limit.  Duplicates are kept:
// a point of two collected areas is listed twice.
//
// Two guards keep a damaged area hierarchy from blowing the collection up
// (area records come from ManagerData.mpd and may name any area):
// - a sub-area that is already being expanded further up the same path (an
//   area that lists itself, or areas that list each other) is not expanded
//   again, so a cycle adds its points once instead of once per level;
// - one collection visits at most kCollectMemberBudget members in all, so
//   sub-areas shared many times over cannot multiply the work and the list
//   without bound; the collection stops there with what it has.
// A hierarchy without cycles and within the budget gives the full result.
#include "foundation/containers/long_array.h"
#include "foundation/framework/semaphore.h"
#include "points/core/area/ctrl_area.h"
#include "points/core/pnt_manager.h"

namespace {

// Far beyond any real site, whose areas hold a few thousand members in all;
// it also keeps the list's growth (a fixed step) cheap.
constexpr int64_t kCollectMemberBudget = int64_t{1} << 16;

}  // namespace

class CAreaWalk {
public:
    CAreaWalk(CPntManager& manager, CLongArray& list) : m_Manager(manager), m_List(list) {}

    void Expand(CMiraCtrlArea& area, int32_t depth) {
        if (depth < 0 || depth + 1 > kAreaDepthLimit || IsOnPath(&area)) {
            return;
        }
        CUtlSemaphore guard(&area);
        m_Path[m_nPathLength++] = &area;
        const int32_t count = area.m_Members.GetSize();
        for (int32_t k = 0; k < count && m_nBudget > 0; ++k, --m_nBudget) {
            const CMiraCtrlAreaPntID member = area.m_Members.GetAt(k);
            if (member.type == 2) {
                m_List.Add(member.id);
            } else if (member.type == 1) {
                if (CMiraCtrlArea* sub = m_Manager.FindArea(member.id)) {
                    Expand(*sub, depth + 1);
                }
            }
        }
        --m_nPathLength;
    }

private:
    bool IsOnPath(const CMiraCtrlArea* area) const {
        for (int32_t k = 0; k < m_nPathLength; ++k) {
            if (m_Path[k] == area) {
                return true;
            }
        }
        return false;
    }

    CPntManager& m_Manager;
    CLongArray& m_List;
    // The areas being expanded, outermost first; the depth limit bounds it.
    CMiraCtrlArea* m_Path[kAreaDepthLimit] = {};
    int32_t m_nPathLength = 0;
    int64_t m_nBudget = kCollectMemberBudget;
};

void CMiraCtrlArea::CollectPnts(CLongArray& list, int32_t depth) {
    CPntManager* manager = CPntManager::getObj();
    CUtlSemaphore guard(manager->GetAreaLock());
    CAreaWalk(*manager, list).Expand(*this, depth);
}

void CPntManager::CollectAreaPnts(int32_t id, CLongArray& list, int32_t depth) {
    CUtlSemaphore guard(&m_AreaLock);
    if (CMiraCtrlArea* area = FindArea(id)) {
        CAreaWalk(*this, list).Expand(*area, depth);
    }
}
