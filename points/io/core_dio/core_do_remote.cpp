// The Remote digital output ("Do-R"): the sub unit's side of an output that
// the main unit shows as a Proxy output.  It drives the output for the main
// unit and keeps no run time and no daily data.
#include "foundation/framework/semaphore.h"
#include "points/io/core_dio/core_do.h"

bool CPntCoreDoRemote::AfterLoad(int32_t /*periodic*/) {
    if (!AddToManager()) {
        return false;
    }
    m_nOutputState = 0;
    SetCommState(CommState::kNormal);
    ReportOnOffChange(0);
    return true;
}

void CPntCoreDoRemote::PowerUp(int32_t /*flag*/) {
    CUtlSemaphore guard(this);
    SetReportedOnOff(GetOnOff());
    NotifyChange();
}

void CPntCoreDoRemote::RequestOnOff(int32_t on_off, int32_t code) {
    CUtlSemaphore guard(this);
    if (!IsOperable(nullptr)) {
        return;
    }
    if (on_off == 1 && IsEmgStopActive() && !IsExempt()) {
        return;
    }
    PostOnOffRequest(on_off, code);
}

void CPntCoreDoRemote::AddRunTime(int32_t /*seconds*/) {
    CUtlSemaphore guard(this);
}

void CPntCoreDoRemote::OnEmgStop(int32_t active) {
    CUtlSemaphore guard(this);
    if (IsExempt()) {
        return;
    }
    HoldOffForStop(active);
}

void CPntCoreDoRemote::ExecOnOff(int32_t on_off, int32_t sequence) {
    CUtlSemaphore guard(this);
    if (sequence != GetRequestSeq() || !IsOperable(nullptr)) {
        return;
    }
    const bool on = on_off == 1;
    if (on && IsEmgStopActive() && !IsExempt()) {
        return;
    }
    SetOutputState(on ? 1 : 0);
}

void CPntCoreDoRemote::OnTimer(int32_t id) {
    CUtlSemaphore guard(this);
    OnStopRetryTimer(id);
}

void CPntCoreDoRemote::SetOutputState(int32_t state) {
    CUtlSemaphore guard(this);
    if (state == m_nOutputState) {
        return;
    }
    m_nOutputState = state;
    SetReportedOnOff(state);
}
