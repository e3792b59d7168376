// The lighting point's kind: what its three forms share.
#include "points/io/nlight/nlight.h"

#include "foundation/framework/semaphore.h"
#include "points/core/requests/task_requests.h"
#include "points/io/nlight/nlight_task.h"

int32_t CPntNLight::GetType() {
    CUtlSemaphore guard(this);
    return kTypeNLight;
}

void CPntNLight::OnTimer(int32_t id) {
    CUtlSemaphore guard(this);
    OnStopRetryTimer(id);
}

bool CPntNLight::AcceptRecord() {
    // Any value but 1 becomes 0, so a record with 2 loads as not dimmable instead of being
    // refused.
    m_Values.dimmable = m_Values.dimmable == 1 ? 1 : 0;
    return true;
}

RecordParts CPntNLight::Parts() {
    // The base kind's parts come first and the saved lighting state is added to them, so that
    // state is carried by the record.
    RecordParts parts = CPntCommandedOnOffKind::Parts();
    parts.Keep(kNLightS, m_Saved);
    return parts;
}

void CPntNLight::OnRequest(const NLightRequest_t& request, int32_t code) {
    CUtlSemaphore guard(this);
    // One request may carry a switch part, a value part or both, and the switch part is passed on
    // first. {1, 0, 1, 40} asks for off and then for dimming value 40.
    if (request.switch_present == 1) {
        RequestOnOff(request.on == 1 ? 1 : 0, code);
    }
    if (request.value_present == 1) {
        RequestValue(request.dimming_value);
    }
}

void CPntNLight::RequestValue(int32_t value) {
    CUtlSemaphore guard(this);
    // A request for a circuit that is not dimmable is dropped without a report, as is one for a
    // point in error.
    if (IsOperable(nullptr) && m_nErrorCode == 0 && IsDimmable()) {
        ReqNLightValue(m_PCom.mgmtpt_id, value);
    }
}

// Does nothing at this level; a form that can drive a value overrides it.
void CPntNLight::DriveValue(int32_t /*value*/) {
    CUtlSemaphore guard(this);
}

void CPntNLight::OnTaskStatus(const NLightRequest_t& /*status*/) {
    CUtlSemaphore guard(this);
}

void CPntNLight::ReportCommFailure(int32_t flag) {
    CUtlSemaphore guard(this);
    // Only a failure is passed on. Flag 0, which SetCommFailure of the Local form takes as
    // recovery, has no effect through this call.
    if (flag != 0) {
        SetCommFailure(flag);
    }
}

void CPntNLight::SetCommFailure(int32_t /*flag*/) {
    CUtlSemaphore guard(this);
}

void CPntNLight::SetStatusReceived() {
    CUtlSemaphore guard(this);
    m_nStatusReceived = 1;
}

void CPntNLight::SendSwitch(int32_t on) {
    CUtlSemaphore guard(this);
    // Without the task the requested state must stay too, or it would show a command that was
    // never sent.
    if (!CNLightTask::Exists()) {
        return;
    }
    m_nCommandedOnOff = on;
    CNLightTask::ReqSwitch(Address(), on, 255);
}

void CPntNLight::AddToLightingTask() {
    CUtlSemaphore guard(this);
    if (!CNLightTask::ReqAddPoint(Address(), m_Values.dimmable, m_PCom.mgmtpt_id)) {
        PrintFormLine("Could not Add to Task NLight");
    }
}

int32_t CPntNLight::GetSwitchState() {
    CUtlSemaphore guard(this);
    // Starts at 2, neither on nor off, until the first switch report arrives.
    return m_nSwitchState;
}

int32_t CPntNLight::GetRequestedState() {
    CUtlSemaphore guard(this);
    // The last state sent as a command. It can differ from the switch state until the task reports
    // that the circuit followed.
    return m_nCommandedOnOff;
}

int32_t CPntNLight::GetDimmable() {
    CUtlSemaphore guard(this);
    return m_Values.dimmable;
}

int32_t CPntNLight::GetDimmingValue() {
    CUtlSemaphore guard(this);
    return m_nDimmingValue;
}

int32_t CPntNLight::GetStatusReceived() {
    CUtlSemaphore guard(this);
    return m_nStatusReceived;
}

NLightState_t CPntNLight::GetSavedState() {
    CUtlSemaphore guard(this);
    return m_Saved;
}

NLightState_t CPntNLight::GetRestoreFields() {
    CUtlSemaphore guard(this);
    return m_Restore;
}

int32_t CPntNLight::GetRestoreRequest() {
    CUtlSemaphore guard(this);
    return m_nRestoreRequest;
}

Wat_t CPntNLight::GetWat() {
    CUtlSemaphore guard(this);
    return m_Wat;
}

int32_t CPntNLight::GetResponseTimerId() {
    CUtlSemaphore guard(this);
    return m_nAnswerBackTimer;
}

int32_t CPntNLight::GetResponseWindow() {
    CUtlSemaphore guard(this);
    return m_nIllegalWatch;
}
