/*
 * Gives the value kinds bodies for the on/off, run-time, trend and daily-report calls that take
 * the point's guard, do nothing under it and release it on return, leaving the point unchanged.
 */
#include "points/kind/value_point.h"

#include "foundation/framework/semaphore.h"

void CPntValuePoint::RequestOnOff(int32_t /*on_off*/, int32_t /*code*/) {
    CUtlSemaphore guard(this);
}

void CPntValuePoint::OnCycle(int32_t /*arg*/) {
    CUtlSemaphore guard(this);
}

void CPntValuePoint::AddRunTime(int32_t /*seconds*/) {
    CUtlSemaphore guard(this);
}

void CPntValuePoint::SaveTrend() {
    CUtlSemaphore guard(this);
}

void CPntValuePoint::CloseDailyData(int32_t /*time*/, int32_t /*flag*/) {
    CUtlSemaphore guard(this);
}

void CPntValuePoint::ReportDailyData() {
    CUtlSemaphore guard(this);
}

void CPntValuePoint::ReportCurrentOnOff() {
    CUtlSemaphore guard(this);
}
