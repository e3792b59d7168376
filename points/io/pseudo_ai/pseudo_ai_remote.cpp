// The Remote computed analog point ("PseudoAi-R"): the sub unit's side of a
// computed analog point that the main unit shows as a Proxy point.  It
// evaluates and keeps its trend; the limit watch is the main unit's.
#include "foundation/framework/semaphore.h"
#include "points/io/pseudo_ai/pseudo_ai.h"

CPntPseudoAiRemote::CPntPseudoAiRemote() {
    m_Trend.samples.assign(AnalogTrend::kSamples, AiTrendData_t{});
    m_Trend.fixed = true;
}

bool CPntPseudoAiRemote::AfterLoad(int32_t /*periodic*/) {
    return AddToManager();
}

void CPntPseudoAiRemote::PowerUp(int32_t /*flag*/) {
    CUtlSemaphore guard(this);
    NotifyChange();
}

void CPntPseudoAiRemote::OnTrendTick(int32_t time, int32_t restart) {
    CUtlSemaphore guard(this);
    SampleTrend(time, restart);
}

void CPntPseudoAiRemote::SetValue(float value) {
    CUtlSemaphore guard(this);
    TakeValue(value);
}

void CPntPseudoAiRemote::OnErrorValue(int32_t code) {
    CUtlSemaphore guard(this);
    if (code != m_nErrorCode) {
        SetErrorCode(code);
    }
}

void CPntPseudoAiRemote::OnCommValue(CommState state) {
    CUtlSemaphore guard(this);
    SetCommState(state);
    NotifyState();
}
