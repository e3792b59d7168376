// The Local computed analog point ("PseudoAi") and its Proxy form
// ("PseudoAi-P"), the main unit's image of a sub unit's point, which takes
// the values the sub unit reports.
#include "foundation/framework/semaphore.h"
#include "foundation/time/saturate.h"
#include "points/io/core_ai/analog_io.h"
#include "points/io/pseudo_ai/pseudo_ai.h"
#include "points/kind/comm_change.h"

// ---- Local ----

bool CPntPseudoAiLocal::AfterLoad(int32_t /*periodic*/) {
    return AddToManager();
}

void CPntPseudoAiLocal::RefreshState() {
    CUtlSemaphore guard(this);
    NotifyAlarmBits();
}

void CPntPseudoAiLocal::SetValue(float value) {
    CUtlSemaphore guard(this);
    if (!TakeValue(value)) {
        return;
    }
    m_nReceived = 1;
    CheckLimits(m_AiWat.dead_band);
    NotifyUpdate();
}

void CPntPseudoAiLocal::OnCommValue(CommState state) {
    CUtlSemaphore guard(this);
    // A point that never communicated waits for a first 1.
    if ((m_nCommState == CommState::kNeverReported && state != CommState::kNormal) ||
        !TakeCommChange(*this, state)) {
        return;
    }
    CheckLimits(0.0f);
    ReportCommReturn(*this);
    NotifyAlarmBits();
    NotifyUpdate();
    ResumeRunCommon();
}

// ---- Proxy ----

bool CPntPseudoAiProxy::AfterLoad(int32_t /*periodic*/) {
    if (!AddToManager()) {
        return false;
    }
    RegisterAnalogInput(*this, m_AiWat.value1, m_AiWat.value2);
    return true;
}

void CPntPseudoAiProxy::Evaluate() {
    CUtlSemaphore guard(this);
}

int32_t CPntPseudoAiProxy::FindParent() {
    CUtlSemaphore guard(this);
    return 1;
}

void CPntPseudoAiProxy::OnTrendTick(int32_t a, int32_t b) {
    CMiraPoint::OnTrendTick(a, b);
}

void CPntPseudoAiProxy::OnRemoteValue(float code) {
    CUtlSemaphore guard(this);
    OnErrorValue(TruncToInt32(code));
}

void CPntPseudoAiProxy::OnRemoteAiValue(float value) {
    CUtlSemaphore guard(this);
    SetValue(value);
}
