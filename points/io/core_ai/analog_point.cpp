/*
 * Gives the analog reports default bodies that take the point's lock and ignore the argument, so a
 * kind overrides just the reports it uses.
 */
#include "points/io/core_ai/analog_point.h"

#include "foundation/framework/semaphore.h"

float CPntAnalog::GetEngValue() {
    CUtlSemaphore guard(this);
    return 0.0f;
}

void CPntAnalog::OnRawValue(int32_t /*raw*/) {
    CUtlSemaphore guard(this);
}

void CPntAnalog::OnErrorValue(int32_t /*code*/) {
    CUtlSemaphore guard(this);
}

void CPntAnalog::OnCommValue(CommState /*state*/) {
    CUtlSemaphore guard(this);
}

void CPntAnalog::OnRemoteRaw(int32_t /*raw*/) {
    CUtlSemaphore guard(this);
}
