// The lock that guards a model object's accessors: one critical section,
// re-entrant for its holder.  Once released (as its destruction does) it
// takes no one, and locking answers false without blocking.  The section
// lives inside the lock: every model object has one, and making it costs
// no allocation.
#pragma once

#include "foundation/base/root_object.h"
#include "platform/critical_section.h"

class CFrmLock : public CFrmRootObject {
public:
    CFrmLock() = default;
    ~CFrmLock() override;
    CFrmLock(const CFrmLock&) = delete;
    CFrmLock& operator=(const CFrmLock&) = delete;

    bool lock();
    void unlock();
    // Gives the section up now, as the destructor does; later lock calls
    // answer false.
    void Release();

private:
    platform::CriticalSection section_;
    bool released_ = false;
};
