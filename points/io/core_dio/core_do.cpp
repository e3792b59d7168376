// The controller digital output's kind: what its three forms share.
#include "points/io/core_dio/core_do.h"

#include "foundation/framework/semaphore.h"

int32_t CPntCoreDo::GetType() {
    CUtlSemaphore guard(this);
    return kTypeCoreDo;
}

bool CPntCoreDo::AcceptRecord() {
    // Any exemption makes the point operable in the strictly restricted run
    // state; only 1 is kept as an exemption.
    if (m_Values.stop_exemption != 0) {
        m_PCom.restriction_setting = 2;
    }
    if (m_Values.stop_exemption != 1) {
        m_Values.stop_exemption = 0;
    }
    return true;
}

int32_t CPntCoreDo::GetOutputState() {
    CUtlSemaphore guard(this);
    return m_nOutputState;
}

int32_t CPntCoreDo::GetStopExemption() {
    CUtlSemaphore guard(this);
    return m_Values.stop_exemption;
}
