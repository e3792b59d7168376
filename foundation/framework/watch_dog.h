// The watchdog around every task callback.  While a callback runs, its
// watchdog keeps an armed record in the process-wide watchdog timer manager
// with the expiry clock + watchdog time; when the clock tick finds the
// record expired, the task's setWatchDogFlag ends the process unless the
// task tolerates it.
#pragma once

#include <cstdint>

#include "foundation/base/root_object.h"
#include "foundation/framework/abst_object.h"
#include "foundation/framework/frm_system_time.h"

class CFrmAbstTask;

class CFrmTimerManager : public CFrmAbstObject {
public:
    // One armed watchdog record: its expiry, the task and callback it
    // watches, and its links in the armed list (newest first) or the free
    // list.
    struct CfrmTimer {
        CFrmSystemTime expiry;
        CFrmAbstTask* task = nullptr;
        const char* name = nullptr;
        bool timed_out = false;
        CfrmTimer* prev = nullptr;
        CfrmTimer* next = nullptr;
    };

    CFrmTimerManager() = default;
    ~CFrmTimerManager() override;
    CFrmTimerManager(const CFrmTimerManager&) = delete;
    CFrmTimerManager& operator=(const CFrmTimerManager&) = delete;

    // The process-wide manager, or null: this program makes none; whoever
    // runs tasks with watchdogs installs one (null removes it).
    static CFrmTimerManager* getObj();
    static void install(CFrmTimerManager* manager);

    // A record from the free list (or the heap) at the head of the armed
    // list; null when the heap is exhausted.
    CfrmTimer* Arm(CFrmSystemTime expiry, CFrmAbstTask* task, const char* name);
    void Disarm(CfrmTimer* timer);

    // Called by the clock tick: every armed record whose expiry the clock
    // has reached times out once (CFrmAbstTask::setWatchDogFlag).
    void CheckExpiry(CFrmSystemTime now);

    int32_t GetArmedCount();

private:
    CfrmTimer* m_pArmed = nullptr;
    CfrmTimer* m_pFree = nullptr;
};

class CFrmWatchDog : public CFrmRootObject {
public:
    // Arms nothing when the watchdog time (seconds) is 0 or less; else the
    // manager must exist (fatalError without it).
    CFrmWatchDog(int32_t seconds, CFrmAbstTask* task, const char* name);
    ~CFrmWatchDog() override;
    CFrmWatchDog(const CFrmWatchDog&) = delete;
    CFrmWatchDog& operator=(const CFrmWatchDog&) = delete;

    bool IsArmed() const { return m_pTimer != nullptr; }

private:
    CFrmTimerManager* m_pManager = nullptr;
    CFrmTimerManager::CfrmTimer* m_pTimer = nullptr;
};
