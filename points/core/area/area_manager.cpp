// The point manager's side of the areas: its fixed set of area objects, each
// made at its first use, the map from area identifier to area object, and the
// creation of the top area and of new areas.  Everything runs under the
// manager's area lock, which is re-entrant.
#include <new>

#include "foundation/base/error_report.h"
#include "foundation/framework/semaphore.h"
#include "points/core/area/area_access.h"
#include "points/core/area/ctrl_area.h"
#include "points/core/pnt_manager.h"

namespace {

// Area object k (0 .. kAreaObjects - 1) of the manager, made at its first
// use (a made object is a free area, as Reset leaves one); the slots up to
// it are added empty as it goes.  The manager deletes them with itself.
// Only the area code fills the slots, always with CMiraCtrlArea objects.
CMiraCtrlArea* AreaAt(CPntManager& manager, int32_t k) {
    CUtlPtrArray<CMdlAbst>& objects = manager.GetAreaObjects();
    while (objects.GetSize() <= k) {
        objects.Add(nullptr);
    }
    CMdlAbst*& object = objects[k];
    if (object == nullptr) {
        object = new (std::nothrow) CMiraCtrlArea();
        if (object == nullptr) {
            fatalError();
        }
    }
    return static_cast<CMiraCtrlArea*>(object);
}

}  // namespace

CMiraCtrlArea* GetAreaObjectAt(CPntManager& manager, int32_t index) {
    if (index < 0 || index >= kAreaObjects) {
        return nullptr;
    }
    CUtlSemaphore guard(manager.GetAreaLock());
    return AreaAt(manager, index);
}

bool LoadAreaRecordAt(CPntManager& manager, int32_t index, CUtlFFSStream& stream) {
    CUtlSemaphore guard(manager.GetAreaLock());
    CMiraCtrlArea* area = GetAreaObjectAt(manager, index);
    if (area == nullptr || !area->LoadData(stream)) {
        return false;
    }
    manager.GetAreaMap()[area->GetId()] = area;
    return true;
}

CMiraCtrlArea* CPntManager::FindArea(int32_t id) {
    CUtlSemaphore guard(&m_AreaLock);
    const auto found = m_AreaMap.find(id);
    return found == m_AreaMap.end() ? nullptr : found->second;
}

bool CPntManager::GetAreaName(int32_t id, CUtlName& name) {
    CUtlSemaphore guard(&m_AreaLock);
    CMiraCtrlArea* area = FindArea(id);
    if (area == nullptr) {
        return false;
    }
    area->GetName(name);
    return true;
}

CMiraCtrlArea* CPntManager::FindFreeArea() {
    CUtlSemaphore guard(&m_AreaLock);
    for (int32_t k = 0; k < kAreaObjects; ++k) {
        if (CMiraCtrlArea* area = AreaAt(*this, k); !area->IsValid()) {
            return area;
        }
    }
    return nullptr;
}

void CPntManager::ResetAreas() {
    CUtlSemaphore guard(&m_AreaLock);
    // An object not made yet is free already.
    for (int32_t k = 0; k < m_AreaObjects.GetSize(); ++k) {
        if (CMdlAbst* object = m_AreaObjects.GetAt(k)) {
            static_cast<CMiraCtrlArea*>(object)->Reset();
        }
    }
    m_AreaMap.clear();
}

int32_t CPntManager::CreateArea(int32_t id, const char16_t* name) {
    CUtlSemaphore guard(&m_AreaLock);
    if (FindArea(id) != nullptr) {
        return -1;
    }
    CMiraCtrlArea* free_area = FindFreeArea();
    if (free_area == nullptr) {
        return -1;
    }
    if (!CMiraCtrlArea::IsSystemArea(id)) {
        id = NextAreaId();
    }
    CMiraCtrlArea* top = FindArea(kTopAreaId);
    if (top == nullptr) {
        return -1;
    }
    top->AddMember(CMiraCtrlAreaPntID{1, id});
    free_area->Init(id, name, 0);
    m_AreaMap[id] = free_area;
    return id;
}

void CPntManager::EnsureTopArea() {
    CUtlSemaphore guard(&m_AreaLock);
    if (FindArea(kTopAreaId) != nullptr) {
        return;
    }
    // With every object in use there is none to make it from.
    if (CMiraCtrlArea* free_area = FindFreeArea()) {
        free_area->Init(kTopAreaId, nullptr, -1);
        m_AreaMap[kTopAreaId] = free_area;
    }
}
