// The Proxy analog output ("Ao-P"): the main unit's image of a sub unit's
// analog output channel, which hands its outputs to the sub unit.
#include "foundation/framework/semaphore.h"
#include "foundation/time/saturate.h"
#include "points/core/requests/task_requests.h"
#include "points/io/core_ai/core_ao.h"

void CPntCoreAoProxy::DriveOutput(float value) {
    CUtlSemaphore guard(this);
    if (IsOperable(nullptr)) {
        PostProxyAnalogValue(m_PCom.mira_no, m_PCom.mgmtpt_id, value);
    }
}

void CPntCoreAoProxy::OnRemoteValue(float code) {
    CUtlSemaphore guard(this);
    OnErrorValue(TruncToInt32(code));
}

void CPntCoreAoProxy::OnRemoteRaw(int32_t raw) {
    CUtlSemaphore guard(this);
    OnRawValue(raw);
}
