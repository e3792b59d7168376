// Scoped guards through which every lock is taken.
//
// CUtlSemaphore locks a CFrmLock (or an object's own lock) for its lifetime.
// CPDPRObjSem asks the object for its lock through the point base's lock
// accessor.  Hook (a lower layer calls a higher one): the point model
// installs the accessor; until then the guard takes the object's own lock.
#pragma once

#include "foundation/framework/abst_object.h"
#include "foundation/framework/frm_lock.h"

class CUtlSemaphore : public CFrmRootObject {
public:
    explicit CUtlSemaphore(CFrmLock* lock);
    explicit CUtlSemaphore(CFrmAbstObject* object);
    ~CUtlSemaphore() override;
    CUtlSemaphore(const CUtlSemaphore&) = delete;
    CUtlSemaphore& operator=(const CUtlSemaphore&) = delete;

protected:
    CUtlSemaphore() = default;
    void Hold(CFrmLock* lock);

private:
    CFrmLock* held_ = nullptr;
};

class CPDPRObjSem : public CUtlSemaphore {
public:
    // Returns the lock that guards the object, or null for none.
    using LockAccessor = CFrmLock* (*)(CFrmAbstObject* object);
    static void SetLockAccessor(LockAccessor accessor);

    explicit CPDPRObjSem(CFrmAbstObject* object);
};
