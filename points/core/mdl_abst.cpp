/*
 * A call waits for the object's lock and releases it on return.
 */
#include "points/core/mdl_abst.h"

#include "foundation/framework/semaphore.h"

void CMdlAbst::NotifyChange() {
    CUtlSemaphore guard(this);
}
