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

void CPntAnalog::OnCommValue(int32_t /*state*/) {
    CUtlSemaphore guard(this);
}

void CPntAnalog::OnRemoteRaw(int32_t /*raw*/) {
    CUtlSemaphore guard(this);
}

void CPntAnalog::RequestOnOff(int32_t /*on_off*/, int32_t /*code*/) {
    CUtlSemaphore guard(this);
}

void CPntAnalog::OnCycle(int32_t /*arg*/) {
    CUtlSemaphore guard(this);
}

void CPntAnalog::AddRunTime(int32_t /*seconds*/) {
    CUtlSemaphore guard(this);
}

void CPntAnalog::SaveTrend() {
    CUtlSemaphore guard(this);
}

void CPntAnalog::CloseDailyData(int32_t /*time*/, int32_t /*flag*/) {
    CUtlSemaphore guard(this);
}

void CPntAnalog::ReportDailyData() {
    CUtlSemaphore guard(this);
}

void CPntAnalog::ReportCurrentOnOff() {
    CUtlSemaphore guard(this);
}
