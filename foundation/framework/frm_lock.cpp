/*
 * Enters and leaves the critical section only while a released flag, set once, stays clear.
 */
#include "foundation/framework/frm_lock.h"

CFrmLock::~CFrmLock() {
    Release();
}

void CFrmLock::Release() {
    released_ = true;
}

bool CFrmLock::lock() {
    if (released_) {
        return false;
    }
    section_.Enter();
    return true;
}

void CFrmLock::unlock() {
    if (!released_) {
        section_.Leave();
    }
}
