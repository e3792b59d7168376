/*
 * Copies a group's record out under the hot-water lock, so the caller can use it after the lock is
 * released; on false the caller's record is left as it was.
 */
#include "managers/hws/hws_group_info.h"

#include "foundation/framework/semaphore.h"
#include "managers/hws/hws_pnt_manager.h"
#include "managers/hws/mdl_hws_group.h"

bool GetHwsGroupInfo(int32_t group_id, PHwsPrp_t& record) {
    // Must come first: GetLock goes through getObj, which is fatal without a manager.
    if (!CHwsPntManager::IsCreated()) {
        return false;
    }
    CUtlSemaphore guard(CHwsPntManager::GetLock());
    CMdlHwsGroup* group = CHwsPntManager::GetHwsGrp(group_id);
    if (group == nullptr) {
        return false;
    }
    record = group->GetData();
    return true;
}
