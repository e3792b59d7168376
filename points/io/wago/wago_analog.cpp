#include "points/io/wago/wago_analog.h"

#include "foundation/framework/semaphore.h"
#include "points/core/pnt_manager.h"
#include "points/io/core_ai/ao_conversion.h"

namespace {

constexpr int32_t kWagoRawMax = 32760;

}  // namespace

// ---- Output ----

CPntWagoAo::CPntWagoAo() : CPntAnalogOutput(kWagoRawMax) {}

int32_t CPntWagoAo::GetType() {
    CUtlSemaphore guard(this);
    return kTypeWagoAo;
}

float CPntWagoAo::GetCurrentValue() {
    CUtlSemaphore guard(this);
    return AoRawToValue(*this, m_AoCom, m_nRawValue == kWagoNoRawValue ? 0 : m_nRawValue);
}

int32_t CPntWagoAo::GetRawValue() {
    CUtlSemaphore guard(this);
    return m_nRawValue;
}

bool CPntWagoAo::HasOutputValue() {
    CUtlSemaphore guard(this);
    return m_nRawValue != kWagoNoRawValue;
}

RecordParts CPntWagoAo::Parts() {
    RecordParts parts;
    parts.pcom = &m_PCom;
    parts.aocom = &m_AoCom;
    parts.values = &m_Stored;
    return parts;
}

bool CPntWagoAoLocal::AfterLoad(int32_t /*periodic*/) {
    if (!IsAddedToManager(CPntManager::getObj()->AddWagoAo(this), Record().texts)) {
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

void CPntWagoAoLocal::OnRawReport(int32_t raw) {
    CUtlSemaphore guard(this);
    if (raw != m_nRawValue) {
        m_nRawValue = raw;
        KeepCurrentValue(GetCurrentValue());
    }
    OnCommReport(1);
}

void CPntWagoAoLocal::OnCommReport(int32_t state) {
    CUtlSemaphore guard(this);
    TakeCommState(state);
}

void CPntWagoAoLocal::OnErrorReport(int32_t code) {
    CUtlSemaphore guard(this);
    if (code != m_nErrorCode) {
        SetErrorCode(code);
    }
    OnCommReport(1);
}

// ---- Input ----

CPntWagoAi::CPntWagoAi() : CPntAnalogInput(kWagoRawMax) {}

int32_t CPntWagoAi::GetType() {
    CUtlSemaphore guard(this);
    return kTypeWagoAi;
}

float CPntWagoAi::GetCurrentValue() {
    CUtlSemaphore guard(this);
    return AiRawToValue(m_AiCom, m_nRawValue);
}

int32_t CPntWagoAi::GetRawValue() {
    CUtlSemaphore guard(this);
    return m_nRawValue;
}

RecordParts CPntWagoAi::Parts() {
    RecordParts parts;
    FillInputParts(parts);
    return parts;
}

bool CPntWagoAiLocal::AfterLoad(int32_t /*periodic*/) {
    return IsAddedToManager(CPntManager::getObj()->AddWagoAi(this), Record().texts);
}

void CPntWagoAiLocal::OnRawReport(int32_t raw) {
    CUtlSemaphore guard(this);
    m_nRawValue = raw;
    m_nValueReceived = 1;
    CheckLimits(m_AiWat.dead_band);
    OnCommReport(1);
}

void CPntWagoAiLocal::OnCommReport(int32_t state) {
    CUtlSemaphore guard(this);
    TakeCommState(state);
}

void CPntWagoAiLocal::OnErrorReport(int32_t code) {
    CUtlSemaphore guard(this);
    if (code != m_nErrorCode) {
        SetErrorCode(code);
        if (code == 0) {
            SetStatusBits(m_nStatus, 0);
            NotifyAlarmBits();
            CheckLimits(0.0f);
        }
    }
    OnCommReport(1);
}
