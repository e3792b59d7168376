// The lock that guards a model object's accessors: one critical section,
// re-entrant for its holder.  Once destroyed (or released) it has no section,
// and locking answers false without blocking.
#pragma once

#include "foundation/base/root_object.h"

namespace platform {
class CriticalSection;
}

class CFrmLock : public CFrmRootObject {
public:
    CFrmLock();
    ~CFrmLock() override;
    CFrmLock(const CFrmLock&) = delete;
    CFrmLock& operator=(const CFrmLock&) = delete;

    bool lock();
    void unlock();
    // Deletes the section now, as the destructor does; later lock calls answer false.
    void Release();

private:
    platform::CriticalSection* section_;
};
