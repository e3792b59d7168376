/*
 * Gives the raw, input and count reports a default that takes the point's lock and drops its
 * arguments, so a kind overrides what it uses.
 */
#include "points/io/wago/wago_abst.h"

#include "foundation/framework/semaphore.h"

void CPntWagoAbst::OnRawReport(int32_t /*raw*/) {
    CUtlSemaphore guard(this);
}

void CPntWagoAbst::OnInputReport(int32_t /*value*/) {
    CUtlSemaphore guard(this);
}

void CPntWagoAbst::OnCountReport(uint32_t /*low*/, uint32_t /*high*/) {
    CUtlSemaphore guard(this);
}
