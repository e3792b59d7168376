/*
 * Files the analog points in the manager after a load and turns raw counts into point state. An
 * output converts its value to a count and feeds that to its own raw report. An input keeps the
 * count, checks its limits, then reports normal communication.
 */
#include "points/io/wago/wago_analog.h"

#include "foundation/framework/semaphore.h"

// ---- Output ----

int32_t CPntWagoAo::GetType() {
    CUtlSemaphore guard(this);
    return kTypeWagoAo;
}

bool CPntWagoAoLocal::AfterLoad(int32_t /*periodic*/) {
    // A point that cannot be filed fails the load before any restore is set up.
    if (!AddToManager()) {
        return false;
    }
    SetUpRestore();
    return true;
}

void CPntWagoAoLocal::ExecOutputValue(float value) {
    CUtlSemaphore guard(this);
    if (IsOperable(nullptr)) {
        OnRawReport(AoValueToRaw(*this, m_AoCom, value));
    }
}

// ---- Input ----

int32_t CPntWagoAi::GetType() {
    CUtlSemaphore guard(this);
    return kTypeWagoAi;
}

bool CPntWagoAiLocal::AfterLoad(int32_t /*periodic*/) {
    return AddToManager();
}

void CPntWagoAiLocal::OnRawReport(int32_t raw) {
    CUtlSemaphore guard(this);
    m_nRawValue = raw;
    m_nValueReceived = 1;
    CheckLimits(m_AiWat.dead_band);
    OnCommReport(CommState::kNormal);
}

void CPntWagoAiLocal::OnCommReport(CommState state) {
    CUtlSemaphore guard(this);
    TakeCommState(state);
}

void CPntWagoAiLocal::OnErrorReport(int32_t code) {
    CUtlSemaphore guard(this);
    // A repeated code leaves the status bits alone but still counts as communication.
    if (code != m_nErrorCode) {
        SetErrorCode(code);
        if (code == 0) {
            SetStatusBits(m_nStatus, 0);
            NotifyAlarmBits();
            CheckLimits(0.0f);
        }
    }
    OnCommReport(CommState::kNormal);
}
