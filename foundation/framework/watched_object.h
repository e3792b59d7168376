// An object a task watches from its loop: at every pass each object of the
// task's list is polled in turn, and the first one that is due runs (only
// one per pass).  One that does not keep itself is released after its run.
#pragma once

#include <cstdint>

#include "foundation/base/root_object.h"

class CFrmAbstTask;

class CFrmWatchedObject : public CFrmRootObject {
public:
    // Leaves the task's list; the task no longer refers to the object.
    virtual void release() {}
    virtual bool isDue() = 0;
    virtual void poll(CFrmAbstTask* task) = 0;
    virtual void run(CFrmAbstTask* task, int32_t arg) = 0;

    // A timer of the task that belongs to the object (-1: none); it is
    // cancelled before the object runs.
    int32_t m_nTimerId = -1;
    // Set by run to stay in the list.
    bool m_bKept = false;
    bool m_bRunning = false;
};
