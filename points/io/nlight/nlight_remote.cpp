// The Remote lighting point ("NLight-R"): the sub unit's side of a circuit
// that the main unit shows as a Proxy point.  It switches through the sub
// unit's lighting task and stores what the task reports; the failure
// watch is the main unit's.
#include "foundation/framework/semaphore.h"
#include "points/io/nlight/nlight.h"
#include "points/io/nlight/nlight_task.h"

bool CPntNLightRemote::AfterLoad(int32_t /*periodic*/) {
    if (!AddToManager()) {
        return false;
    }
    // Without the lighting task the point still loads (nothing is posted).
    AddToLightingTask();
    return true;
}

void CPntNLightRemote::PowerUp(int32_t /*flag*/) {
    CUtlSemaphore guard(this);
    NotifyState();
    if (m_nStatusReceived == 1) {
        NotifyUpdate();
    }
    NotifyChange();
}

void CPntNLightRemote::RequestOnOff(int32_t on_off, int32_t code) {
    CUtlSemaphore guard(this);
    if (!IsOperable(nullptr) || m_nErrorCode != 0 || (on_off == 1 && IsEmgStopActive())) {
        return;
    }
    PostOnOffRequest(on_off, code);
}

void CPntNLightRemote::AddRunTime(int32_t /*seconds*/) {
    CUtlSemaphore guard(this);
}

void CPntNLightRemote::OnEmgStop(int32_t active) {
    CUtlSemaphore guard(this);
    HoldOffForStop(active);
}

void CPntNLightRemote::ExecOnOff(int32_t on_off, int32_t sequence) {
    CUtlSemaphore guard(this);
    if (sequence != GetRequestSeq() || !IsOperable(nullptr) || m_nErrorCode != 0) {
        return;
    }
    SendSwitch(on_off == 1 ? 1 : 0);
}

void CPntNLightRemote::DriveValue(int32_t value) {
    CUtlSemaphore guard(this);
    if (IsOperable(nullptr) && m_nErrorCode == 0 && IsDimmable() && CNLightTask::Exists()) {
        // The lighting task takes no on/off 2: the request posts nothing.
        CNLightTask::ReqSwitch(Address(), 2, value);
    }
}

void CPntNLightRemote::OnTaskStatus(const NLightRequest_t& status) {
    CUtlSemaphore guard(this);
    if (status.switch_present == 1) {
        const int32_t state = status.on == 1 ? 1 : 0;
        if (state != m_nSwitchState) {
            m_nSwitchState = state;
            NotifyUpdate();
        }
    }
    if (status.value_present == 1 && IsDimmable() && status.dimming_value != m_nDimmingValue) {
        m_nDimmingValue = status.dimming_value;
        NotifyUpdate();
    }
    SetStatusReceived();
}

void CPntNLightRemote::SetCommFailure(int32_t flag) {
    CUtlSemaphore guard(this);
    const CommState state = flag == 0 ? CommState::kNormal : CommState::kLost;
    if (state != m_nCommState) {
        SetCommState(state);
        NotifyState();
    }
}
