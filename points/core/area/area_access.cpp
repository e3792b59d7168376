/*
 * Looks areas up in the manager singleton by identifier and gives callers copies, so they hold no
 * pointer to an area once the lock is released.
 */
#include "points/core/area/area_access.h"

#include "foundation/containers/long_array.h"
#include "foundation/framework/semaphore.h"
#include "points/core/area/ctrl_area.h"
#include "points/core/pnt_manager.h"

bool GetAreaCom(int32_t area_id, ACom_t& record) {
    CPntManager* manager = CPntManager::getObj();
    CUtlSemaphore guard(manager->GetAreaLock());
    CMiraCtrlArea* area = manager->FindArea(area_id);
    if (area == nullptr) {
        return false;
    }
    record = area->GetACom();
    return true;
}

bool GetAreaName(int32_t area_id, CUtlName& name) {
    return CPntManager::getObj()->GetAreaName(area_id, name);
}

void GetAreaDispState(DispStateInfo_t& record, int32_t area_id) {
    // Filled before the lookup, so an unknown area still yields a usable initial record.
    CPntGUILib::InitDispStateInfo(record, 1);
    CPntManager* manager = CPntManager::getObj();
    CUtlSemaphore guard(manager->GetAreaLock());
    if (CMiraCtrlArea* area = manager->FindArea(area_id)) {
        CopyDispStateInfo(record, area->GetDispState());
    }
}

void GetAreaPntList(CLongArray& list, int32_t area_id) {
    // The collection only appends, so old entries have to go first.
    list.RemoveAll();
    // Depth 0 is the area itself; each sub-area level adds one.
    CPntManager::getObj()->CollectAreaPnts(area_id, list, 0);
}
