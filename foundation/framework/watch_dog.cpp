/*
 * Keeps armed watchdog records in a doubly linked list and returned ones in a free list for reuse,
 * both under the manager's lock. A CFrmWatchDog arms a record when constructed and returns it when
 * destroyed, so its lifetime is the time watched, while CheckExpiry looks for overdue records. The
 * guard keeps a pointer to its manager, which must outlive it.
 */
#include "foundation/framework/watch_dog.h"

#include <atomic>
#include <new>

#include "foundation/base/error_report.h"
#include "foundation/framework/abst_task.h"
#include "foundation/framework/semaphore.h"

namespace {

std::atomic<CFrmTimerManager*> g_manager{nullptr};

}  // namespace

CFrmTimerManager* CFrmTimerManager::getObj() {
    return g_manager.load();
}

void CFrmTimerManager::install(CFrmTimerManager* manager) {
    g_manager.store(manager);
}

CFrmTimerManager::~CFrmTimerManager() {
    for (CfrmTimer* list : {m_pArmed, m_pFree}) {
        while (list != nullptr) {
            CfrmTimer* next = list->next;
            delete list;
            list = next;
        }
    }
}

CFrmTimerManager::CfrmTimer* CFrmTimerManager::Arm(CFrmSystemTime expiry, CFrmAbstTask* task,
                                                   const char* name) {
    CUtlSemaphore guard(this);
    CfrmTimer* timer = m_pFree;
    if (timer != nullptr) {
        m_pFree = timer->next;
    } else {
        timer = new (std::nothrow) CfrmTimer;
        if (timer == nullptr) {
            return nullptr;
        }
    }
    *timer = CfrmTimer{expiry, task, name, false, nullptr, m_pArmed};
    // Without this back link the old head would still have a null prev, and Disarm would take it
    // for the head of the list.
    if (m_pArmed != nullptr) {
        m_pArmed->prev = timer;
    }
    m_pArmed = timer;
    return timer;
}

void CFrmTimerManager::Disarm(CfrmTimer* timer) {
    CUtlSemaphore guard(this);
    if (timer->prev != nullptr) {
        timer->prev->next = timer->next;
    } else {
        m_pArmed = timer->next;
    }
    if (timer->next != nullptr) {
        timer->next->prev = timer->prev;
    }
    timer->prev = nullptr;
    // Overwrites the armed link, so the neighbours have to be joined first.
    timer->next = m_pFree;
    m_pFree = timer;
}

void CFrmTimerManager::CheckExpiry(CFrmSystemTime now) {
    CUtlSemaphore guard(this);
    for (CfrmTimer* timer = m_pArmed; timer != nullptr; timer = timer->next) {
        if (!timer->timed_out && timer->expiry <= now) {
            // The mark keeps later ticks from reporting the record again while it stays armed. The
            // task is called with the manager's lock held.
            timer->timed_out = true;
            timer->task->setWatchDogFlag(timer->name);
        }
    }
}

int32_t CFrmTimerManager::GetArmedCount() {
    CUtlSemaphore guard(this);
    int32_t count = 0;
    for (const CfrmTimer* timer = m_pArmed; timer != nullptr; timer = timer->next) {
        ++count;
    }
    return count;
}

CFrmWatchDog::CFrmWatchDog(int32_t seconds, CFrmAbstTask* task, const char* name) {
    if (seconds <= 0) {
        // Leaves m_pTimer null, so the destructor has nothing to disarm.
        return;
    }
    m_pManager = CFrmTimerManager::getObj();
    if (m_pManager == nullptr) {
        fatalError();
    }
    // Widened to 64 bits before the multiplication: 3,000,000 seconds make 3,000,000,000 ms, too
    // many for an int32_t.
    m_pTimer = m_pManager->Arm(CFrmSystemTime::getCurrent() + int64_t{seconds} * 1000, task, name);
}

CFrmWatchDog::~CFrmWatchDog() {
    if (m_pTimer != nullptr) {
        m_pManager->Disarm(m_pTimer);
    }
}
