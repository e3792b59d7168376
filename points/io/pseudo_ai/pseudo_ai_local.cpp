// The Local computed analog point ("PseudoAi") and its Proxy form
// ("PseudoAi-P"), the main unit's image of a sub unit's point, which takes
// the values the sub unit reports.
#include "foundation/framework/semaphore.h"
#include "foundation/time/saturate.h"
#include "points/core/pnt_manager.h"
#include "points/io/core_ai/analog_io.h"
#include "points/io/pseudo_ai/pseudo_ai.h"

// ---- Local ----

bool CPntPseudoAiLocal::AfterLoad(int32_t /*periodic*/) {
    return IsAddedToManager(CPntManager::getObj()->AddPAi(this), Record().texts);
}

void CPntPseudoAiLocal::PowerUp(int32_t flag) {
    CUtlSemaphore guard(this);
    PowerUpNotify(flag);
    NotifyUpdate();
    NotifyChange();
}

void CPntPseudoAiLocal::StartRun() {
    CUtlSemaphore guard(this);
    StartRunCommon();
}

void CPntPseudoAiLocal::RefreshState() {
    CUtlSemaphore guard(this);
    NotifyAlarmBits();
}

int32_t CPntPseudoAiLocal::GetAlarmSetting(int32_t bit) {
    CUtlSemaphore guard(this);
    return AnalogAlarmSetting(m_AiWat, bit);
}

void CPntPseudoAiLocal::OnTrendTick(int32_t time, int32_t restart) {
    CUtlSemaphore guard(this);
    SampleTrend(time, restart);
}

void CPntPseudoAiLocal::CheckLimits(float dead_band) {
    CUtlSemaphore guard(this);
    if (m_nReceived == 1) {
        CheckAnalogLimits(*this, m_AiWat, m_nWatch, m_fCurrent, dead_band);
    }
}

void CPntPseudoAiLocal::SetAlarmLimits(const AiAlarmLimits_t& limits) {
    CUtlSemaphore guard(this);
    if (TakeAlarmLimits(*this, m_AiWat, m_nWatch, limits)) {
        CheckLimits(m_AiWat.dead_band);
    }
}

void CPntPseudoAiLocal::SetAlarmWatch(int32_t on) {
    CUtlSemaphore guard(this);
    if (TakeAlarmWatch(*this, m_nWatch, on)) {
        CheckLimits(m_AiWat.dead_band);
    }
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

void CPntPseudoAiLocal::OnErrorValue(int32_t code) {
    CUtlSemaphore guard(this);
    if (TakeAnalogErrorCode(*this, code)) {
        CheckLimits(0.0f);
    }
}

void CPntPseudoAiLocal::OnCommValue(int32_t state) {
    CUtlSemaphore guard(this);
    // A point that never communicated waits for a first 1.
    if (state == m_nCommState || (m_nCommState == -1 && state != 1)) {
        return;
    }
    SetCommState(state);
    if (state != 1) {
        return;
    }
    CheckLimits(0.0f);
    ReportStateChange(m_nErrorCode, m_nSavedErrorCode);
    NotifyStatusBitChanges(m_nSavedStatus);
    NotifyAlarmBits();
    NotifyUpdate();
    ResumeRunAfterLink(*this);
}

int32_t CPntPseudoAiLocal::GetValueReceived() {
    CUtlSemaphore guard(this);
    return m_nReceived;
}

int32_t CPntPseudoAiLocal::GetWatchSwitch() {
    CUtlSemaphore guard(this);
    return m_nWatch;
}

// ---- Proxy ----

bool CPntPseudoAiProxy::AfterLoad(int32_t /*periodic*/) {
    if (!IsAddedToManager(CPntManager::getObj()->AddPAi(this), Record().texts)) {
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
