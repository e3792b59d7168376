// The controller analog input's kind: what its forms share.
#include "points/io/core_ai/core_ai.h"

#include "foundation/framework/semaphore.h"
#include "points/kind/ai_watch.h"

// With the default range of 0.0 to 100.0, the raw maximum 4095 reads as 100.0.
CPntCoreAi::CPntCoreAi() {
    SetAiDefaults(m_AiCom, m_AiWat, 4095);
}

int32_t CPntCoreAi::GetType() {
    CUtlSemaphore guard(this);
    return kTypeCoreAi;
}

float CPntCoreAi::GetEngValue() {
    CUtlSemaphore guard(this);
    return AiRawToValue(m_AiCom, m_nRawCount);
}

// Empty here, so a form without its own version, such as the Remote one, ignores new limits.
void CPntCoreAi::SetAlarmLimits(const AiAlarmLimits_t& /*limits*/) {
    CUtlSemaphore guard(this);
}

void CPntCoreAi::SetAlarmWatch(int32_t /*on*/) {
    CUtlSemaphore guard(this);
}

// Loading and saving reach the settings and the trend through these pointers, so they refer to the
// members themselves, not to copies.
RecordParts CPntCoreAi::Parts() {
    RecordParts parts;
    parts.pcom = &m_PCom;
    parts.aicom = &m_AiCom;
    parts.aiwat = &m_AiWat;
    parts.ai_trend = &m_Trend;
    return parts;
}

// GetEngValue takes the lock again while it is held here, so CUtlSemaphore has to let one thread
// nest it. A dead band of 0 clears a limit bit as soon as the value is back inside its limit.
void CPntCoreAi::CheckLimits(float dead_band) {
    CUtlSemaphore guard(this);
    CheckAnalogLimits(*this, m_AiWat, m_nWatch, GetEngValue(), dead_band);
}

void CPntCoreAi::SampleTrend(int32_t time, int32_t restart) {
    CUtlSemaphore guard(this);
    SampleAiTrend(*this, m_AiCom, m_Trend, time, restart, GetEngValue());
}

// Returns a copy, which the caller can read after the lock is released.
AiCom_t CPntCoreAi::GetAiCom() {
    CUtlSemaphore guard(this);
    return m_AiCom;
}

AiWat_t CPntCoreAi::GetAiWat() {
    CUtlSemaphore guard(this);
    return m_AiWat;
}

int32_t CPntCoreAi::GetRawCount() {
    CUtlSemaphore guard(this);
    return m_nRawCount;
}

int32_t CPntCoreAi::GetWatchSwitch() {
    CUtlSemaphore guard(this);
    return m_nWatch;
}

int32_t CPntCoreAi::GetTrendCapacity() {
    CUtlSemaphore guard(this);
    return m_Trend.Capacity();
}

int32_t CPntCoreAi::GetTrendPosition() {
    CUtlSemaphore guard(this);
    return m_Trend.position;
}

int32_t CPntCoreAi::GetTrendCountdown() {
    CUtlSemaphore guard(this);
    return m_Trend.countdown;
}

AiTrendData_t CPntCoreAi::GetTrendSample(int32_t index) {
    CUtlSemaphore guard(this);
    return TrendSampleAt(m_Trend, index);
}
