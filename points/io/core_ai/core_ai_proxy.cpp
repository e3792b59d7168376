// The Proxy analog input ("Ai-P"): the main unit's image of a sub unit's
// analog channel.  The sub unit reports the raw count, the error code and
// its communication state; the main unit watches the limits.
#include "foundation/framework/semaphore.h"
#include "foundation/time/saturate.h"
#include "points/io/core_ai/analog_io.h"
#include "points/io/core_ai/core_ai.h"

bool CPntCoreAiProxy::AfterLoad(int32_t /*periodic*/) {
    if (!AddToManager()) {
        return false;
    }
    RegisterAnalogInput(*this, m_AiWat.value1, m_AiWat.value2);
    return true;
}

void CPntCoreAiProxy::OnTrendTick(int32_t a, int32_t b) {
    CMiraPoint::OnTrendTick(a, b);
}

void CPntCoreAiProxy::OnRemoteValue(float code) {
    CUtlSemaphore guard(this);
    OnErrorValue(TruncToInt32(code));
}

void CPntCoreAiProxy::OnRemoteRaw(int32_t raw) {
    CUtlSemaphore guard(this);
    OnRawValue(raw);
}
