/*
 * Keeps the lists of hot-water groups and points for the whole process and joins each point to its
 * group as it is filed. Points come in through one shared add rule that takes the hot-water lock
 * itself, while the group calls rely on the caller to hold it, as the loader does. Whatever is
 * filed belongs to the manager, and Clear deletes it; whatever is refused stays with the caller.
 * The static lookups need create to have run, since getObj is fatal before that.
 */
#include "managers/hws/hws_pnt_manager.h"

#include <new>
#include <string>

#include "foundation/base/error_report.h"
#include "foundation/framework/semaphore.h"
#include "managers/hws/hws_config.h"
#include "managers/hws/mdl_hws_group.h"
#include "managers/hws/points/hws_kind.h"
#include "managers/hws/points/pnt_xr_hws_abst.h"
#include "platform/stdout.h"
#include "points/core/pnt_manager.h"

namespace {

CHwsPntManager* g_manager = nullptr;

void SayRefusal(const char* prefix, const HwsKind_t& kind) {
    platform::WriteStdout(
        (std::string(prefix) + " CHwsPntManager::AddXrHws" + kind.name + "\n").c_str());
}

}  // namespace

CHwsPntManager::CHwsPntManager() = default;

// Clear takes m_HwsLock, which is still alive here because members are destroyed only after this
// body.
CHwsPntManager::~CHwsPntManager() {
    Clear();
}

CHwsPntManager* CHwsPntManager::create() {
    if (g_manager == nullptr) {
        g_manager = new (std::nothrow) CHwsPntManager();
        if (g_manager == nullptr) {
            fatalError();
        }
    }
    return g_manager;
}

CHwsPntManager* CHwsPntManager::getObj() {
    if (g_manager == nullptr) {
        fatalError();
    }
    return g_manager;
}

bool CHwsPntManager::IsCreated() {
    return g_manager != nullptr;
}

CFrmLock* CHwsPntManager::GetLock() {
    return &getObj()->m_HwsLock;
}

CMdlHwsGroup* CHwsPntManager::GetHwsGrp(int32_t group_id) {
    return getObj()->FindHwsGrp(group_id);
}

CMdlHwsGroup* CHwsPntManager::GetHwsGrpByNo(int32_t group_no) {
    return getObj()->FindHwsGrpByNo(group_no);
}

// Points are deleted before groups, all under the lock, and each list is emptied right after its
// objects are gone so that no lookup meets a dead pointer.
void CHwsPntManager::Clear() {
    CUtlSemaphore guard(&m_HwsLock);
    for (int32_t i = 0; i < m_Points.GetSize(); ++i) {
        delete m_Points.GetAt(i);
    }
    m_Points.RemoveAll();
    for (int32_t i = 0; i < m_Groups.GetSize(); ++i) {
        delete m_Groups.GetAt(i);
    }
    m_Groups.RemoveAll();
}

// Ids must be unique across the ordinary points and the filed groups together, because both are
// looked up by id. On false the caller still owns the group.
bool CHwsPntManager::AddHwsGrp(CMdlHwsGroup* group) {
    if (group == nullptr) {
        return false;
    }
    const PHwsPrp_t data = group->GetData();
    if (CPntManager::getObj()->FindPointById(data.group_id) != nullptr ||
        FindHwsGrp(data.group_id) != nullptr) {
        platform::WriteStdout("Dup ID CHwsPntManager::AddHwsGrp\n");
        return false;
    }
    // Valid numbers are 0..7; 8 is refused.
    if (data.group_no < 0 || data.group_no >= kHwsGroupNoCount) {
        platform::WriteStdout("Out of renge CHwsPntManager::AddHwsGrp\n");
        return false;
    }
    m_Groups.Add(group);
    return true;
}

void CHwsPntManager::RemoveHwsGrp(CMdlHwsGroup* group) {
    // Runs from the end because RemoveAt moves the later entries down. A group that was never
    // filed is simply not found, so calling this after a failed start-up does no harm.
    for (int32_t i = m_Groups.GetSize() - 1; i >= 0; --i) {
        if (m_Groups.GetAt(i) == group) {
            m_Groups.RemoveAt(i);
        }
    }
}

CMdlHwsGroup* CHwsPntManager::FindHwsGrp(int32_t group_id) {
    for (int32_t i = 0; i < m_Groups.GetSize(); ++i) {
        if (m_Groups.GetAt(i)->GetData().group_id == group_id) {
            return m_Groups.GetAt(i);
        }
    }
    return nullptr;
}

// Returns the first filed group with the number, in the order of adding.
CMdlHwsGroup* CHwsPntManager::FindHwsGrpByNo(int32_t group_no) {
    for (int32_t i = 0; i < m_Groups.GetSize(); ++i) {
        if (m_Groups.GetAt(i)->GetData().group_no == group_no) {
            return m_Groups.GetAt(i);
        }
    }
    return nullptr;
}

CPntXrHwsAbst* CHwsPntManager::FindPointByPhysical(const CPhysicalInfo& address) {
    for (int32_t i = 0; i < m_Points.GetSize(); ++i) {
        if (m_Points.GetAt(i)->GetPhysicalInfo() == address) {
            return m_Points.GetAt(i);
        }
    }
    return nullptr;
}

void CHwsPntManager::PushPoint(CPntXrHwsAbst* point) {
    m_Points.Add(point);
}

bool CHwsPntManager::AddXrHwsTank(CPntXrHwsAbst* point) {
    return AddXrHwsPoint(point, kHwsTankKind);
}

bool CHwsPntManager::AddXrHwsSource(CPntXrHwsAbst* point) {
    return AddXrHwsPoint(point, kHwsSourceKind);
}

bool CHwsPntManager::AddXrHwsPostHeater(CPntXrHwsAbst* point) {
    return AddXrHwsPoint(point, kHwsPostHeaterKind);
}

// Applies one rule to all three kinds; the kind record supplies the expected type, the name for
// the messages and the attach method. The lock is held from the duplicate check to the attach, so
// two callers cannot both file the same address.
bool CHwsPntManager::AddXrHwsPoint(CPntXrHwsAbst* point, const HwsKind_t& kind) {
    CUtlSemaphore guard(&m_HwsLock);
    if (point == nullptr) {
        SayRefusal("NULL Ptr", kind);
        return false;
    }
    // Comes after the null check because it already uses the point.
    if (point->GetType() != kind.type) {
        SayRefusal("ILLEGAL Type", kind);
        return false;
    }
    const CPhysicalInfo address = point->GetPhysicalInfo();
    if (FindPointByPhysical(address) != nullptr) {
        SayRefusal("Dup Physical", kind);
        return false;
    }
    PushPoint(point);
    // The port number of the address doubles as the group number, so a point on port 5 goes to
    // group 5. Without such a group the point still stays filed, unattached, and the result is
    // true.
    if (CMdlHwsGroup* group = FindHwsGrpByNo(address.GetPortNo())) {
        (group->*kind.attach)(point, point->GetEquipIndex());
    }
    return true;
}

int32_t CHwsPntManager::GetMyZorNo() {
    // -1 means not asked yet. The answer is kept from then on, so a later change of the
    // configuration does not show.
    if (m_nZorNo == -1) {
        m_nZorNo = HwsSysZorNo();
    }
    return m_nZorNo;
}

int32_t CHwsPntManager::GetLoadResult(int32_t unit) const {
    // An outside unit gives 0, which is also the code of a good load, so 0 alone does not prove
    // that a load took place.
    return unit >= 0 && unit < kHwsUnitCount ? m_LoadResults[unit] : 0;
}

void CHwsPntManager::SetLoadResult(int32_t unit, int32_t code) {
    // The unit number comes from the configuration: only units 0..5 have a
    // place in the table.
    if (unit >= 0 && unit < kHwsUnitCount) {
        m_LoadResults[unit] = code;
    }
}

CMdlHwsGroup* CHwsPntManager::GetGroupAt(int32_t i) const {
    return m_Groups.IsValidIndex(i) ? m_Groups.GetAt(i) : nullptr;
}

CPntXrHwsAbst* CHwsPntManager::GetPointAt(int32_t i) const {
    return m_Points.IsValidIndex(i) ? m_Points.GetAt(i) : nullptr;
}

// State 0 lets PowerUp run again, and -1 makes the next GetMyZorNo ask the configuration anew.
void CHwsPntManager::ResetForTests() {
    Clear();
    m_nState = 0;
    m_nZorNo = -1;
    for (int32_t& result : m_LoadResults) {
        result = 0;
    }
}
