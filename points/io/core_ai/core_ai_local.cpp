// The Local analog input ("Ai"): a channel of the controller's own analog
// driver on the main unit.
#include "foundation/framework/semaphore.h"
#include "points/core/pnt_manager.h"
#include "points/io/core_ai/core_ai.h"

bool CPntCoreAiLocal::AfterLoad(int32_t /*periodic*/) {
    return IsAddedToManager(CPntManager::getObj()->AddCoreAi(this), Record().texts);
}

void CPntCoreAiLocal::PowerUp(int32_t flag) {
    CUtlSemaphore guard(this);
    PowerUpNotify(flag);
    NotifyUpdate();
    NotifyChange();
}

void CPntCoreAiLocal::StartRun() {
    CUtlSemaphore guard(this);
    if (m_nRunState == 0) {
        SetRunState(2);
    } else if (m_nRunState == 1) {
        SetRunState(3);
    }
}

int32_t CPntCoreAiLocal::GetAlarmSetting(int32_t bit) {
    CUtlSemaphore guard(this);
    return AnalogAlarmSetting(m_AiWat, bit);
}

void CPntCoreAiLocal::OnTrendTick(int32_t time, int32_t restart) {
    CUtlSemaphore guard(this);
    SampleTrend(time, restart);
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

void CPntCoreAiLocal::OnErrorValue(int32_t code) {
    CUtlSemaphore guard(this);
    if (TakeAnalogErrorCode(*this, code)) {
        CheckLimits(0.0f);
    }
}

void CPntCoreAiLocal::OnCommValue(int32_t state) {
    CUtlSemaphore guard(this);
    if (state == m_nCommState) {
        return;
    }
    SetCommState(state);
    if (state != 1) {
        return;
    }
    CheckLimits(0.0f);
    ReportStateChange(m_nErrorCode, m_nSavedErrorCode);
    NotifyStatusBitChanges(m_nSavedStatus);
    GetEngValue();
    NotifyUpdate();
    if (m_nRunState == 0) {
        SetRunState(1);
    } else if (m_nRunState == 2) {
        SetRunState(3);
    }
}

void CPntCoreAiLocal::SetAlarmLimits(const AiAlarmLimits_t& limits) {
    CUtlSemaphore guard(this);
    if (TakeAlarmLimits(*this, m_AiWat, m_nWatch, limits)) {
        CheckLimits(m_AiWat.dead_band);
    }
}

void CPntCoreAiLocal::SetAlarmWatch(int32_t on) {
    CUtlSemaphore guard(this);
    if (TakeAlarmWatch(*this, m_nWatch, on)) {
        CheckLimits(m_AiWat.dead_band);
    }
}
