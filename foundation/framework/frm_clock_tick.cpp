/*
 * Moves the clock before anything else, so the watchdog check and the woken loops already meet the
 * new time.
 */
#include "foundation/framework/frm_clock_tick.h"

#include "foundation/framework/abst_task.h"
#include "foundation/framework/semaphore.h"
#include "foundation/framework/task_registry.h"
#include "foundation/framework/watch_dog.h"

CFrmSystemTime FrmClockTick(int64_t milliseconds) {
    const CFrmSystemTime now = CFrmSystemTime::advance(milliseconds);
    if (CFrmTimerManager* manager = CFrmTimerManager::getObj()) {
        manager->CheckExpiry(now);
    }
    if (FrmTaskRegistry_t* registry = FrmTaskRegistry_t::getObj()) {
        // Held for the whole walk; waking only sets an event, so no callback runs under this
        // guard.
        CUtlSemaphore guard(registry);
        for (auto& entry : registry->tasks) {
            entry.second->wakeUp();
        }
    }
    return now;
}
