// The Remote analog output ("Ao-R"): the sub unit's side of an analog
// output channel that the main unit shows as a Proxy output.
#include "foundation/framework/semaphore.h"
#include "points/io/core_ai/analog_io.h"
#include "points/io/core_ai/core_ao.h"

bool CPntCoreAoRemote::AfterLoad(int32_t /*periodic*/) {
    if (!AddToManager()) {
        return false;
    }
    RegisterAnalogChannel(*this, m_PCom.port_no);
    return true;
}

void CPntCoreAoRemote::PowerUp(int32_t /*flag*/) {
    CUtlSemaphore guard(this);
    NotifyChange();
}

void CPntCoreAoRemote::OnRawValue(int32_t raw) {
    CUtlSemaphore guard(this);
    m_nRawCount = raw;
}

void CPntCoreAoRemote::OnCommValue(CommState state) {
    CUtlSemaphore guard(this);
    SetCommState(state);
    NotifyState();
}
