// The Local analog input ("Ai"): a channel of the controller's own analog
// driver on the main unit.
#include "foundation/framework/semaphore.h"
#include "points/io/core_ai/core_ai.h"
#include "points/kind/comm_change.h"

bool CPntCoreAiLocal::AfterLoad(int32_t /*periodic*/) {
    return AddToManager();
}

void CPntCoreAiLocal::OnRawValue(int32_t raw) {
    CUtlSemaphore guard(this);
    if (raw == m_nRawCount) {
        return;
    }
    m_nRawCount = raw;
    CheckLimits(m_AiWat.dead_band);
    GetEngValue();
    NotifyUpdate();
}

void CPntCoreAiLocal::OnCommValue(CommState state) {
    CUtlSemaphore guard(this);
    if (!TakeCommChange(*this, state)) {
        return;
    }
    CheckLimits(0.0f);
    ReportCommReturn(*this);
    GetEngValue();
    NotifyUpdate();
    ResumeRunCommon();
}
