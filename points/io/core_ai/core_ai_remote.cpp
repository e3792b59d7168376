// The Remote analog input ("Ai-R"): the sub unit's side of an analog
// channel that the main unit shows as a Proxy input.  It stores what the
// driver reports and keeps its trend; the limit watch is the main unit's.
#include "foundation/framework/semaphore.h"
#include "points/io/core_ai/analog_io.h"
#include "points/io/core_ai/core_ai.h"

CPntCoreAiRemote::CPntCoreAiRemote() {
    m_Trend.samples.assign(AnalogTrend::kSamples, AiTrendData_t{});
    m_Trend.fixed = true;
}

bool CPntCoreAiRemote::AfterLoad(int32_t /*periodic*/) {
    if (!AddToManager()) {
        return false;
    }
    RegisterAnalogChannel(*this, m_PCom.port_no);
    return true;
}

void CPntCoreAiRemote::PowerUp(int32_t /*flag*/) {
    CUtlSemaphore guard(this);
    NotifyChange();
}

void CPntCoreAiRemote::OnTrendTick(int32_t time, int32_t restart) {
    CUtlSemaphore guard(this);
    SampleTrend(time, restart);
}

void CPntCoreAiRemote::OnRawValue(int32_t raw) {
    CUtlSemaphore guard(this);
    m_nRawCount = raw;
}

void CPntCoreAiRemote::OnErrorValue(int32_t code) {
    CUtlSemaphore guard(this);
    SetErrorCode(code);
}

void CPntCoreAiRemote::OnCommValue(CommState state) {
    CUtlSemaphore guard(this);
    SetCommState(state);
    NotifyState();
}
