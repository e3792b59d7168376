/*
 * Every guard goes through Hold, which remembers the lock for the destructor; a null lock or
 * object makes a guard that does nothing.
 */
#include "foundation/framework/semaphore.h"

#include <atomic>

namespace {

CFrmLock* OwnLock(CFrmAbstObject* object) {
    return object == nullptr ? nullptr : object->GetObjLock();
}

// Never null: SetLockAccessor stores OwnLock in place of null, so CPDPRObjSem calls it unchecked.
std::atomic<CPDPRObjSem::LockAccessor> g_lock_accessor{&OwnLock};

}  // namespace

CUtlSemaphore::CUtlSemaphore(CFrmLock* lock) {
    Hold(lock);
}

CUtlSemaphore::CUtlSemaphore(CFrmAbstObject* object) {
    Hold(object == nullptr ? nullptr : object->GetObjLock());
}

CUtlSemaphore::~CUtlSemaphore() {
    if (held_ != nullptr) {
        held_->unlock();
    }
}

void CUtlSemaphore::Hold(CFrmLock* lock) {
    held_ = lock;
    if (held_ != nullptr) {
        held_->lock();
    }
}

void CPDPRObjSem::SetLockAccessor(LockAccessor accessor) {
    g_lock_accessor.store(accessor == nullptr ? &OwnLock : accessor);
}

CPDPRObjSem::CPDPRObjSem(CFrmAbstObject* object) {
    Hold(object == nullptr ? nullptr : g_lock_accessor.load()(object));
}
