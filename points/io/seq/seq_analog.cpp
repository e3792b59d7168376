/*
 * Loads the sequencer analog points, files them with the manager and then announces them to their
 * tasks. Output values leave as raw counts through the port's task; input reports come back and
 * drive the limit check.
 */
#include "points/io/seq/seq_analog.h"

#include "foundation/framework/semaphore.h"
#include "points/io/core_ai/analog_io.h"
#include "points/io/seq/seq_tasks.h"

// ---- Output ----

int32_t CPntSeqAo::GetType() {
    CUtlSemaphore guard(this);
    return kTypeSeqAo;
}

int32_t CPntSeqAo::GetSeqKind() {
    CUtlSemaphore guard(this);
    return 1;
}

void CPntSeqAo::WriteRegister(int32_t raw) {
    CUtlSemaphore guard(this);
    PostSeqMessage(m_PCom.port_no, kSeqAoWriteWindow, m_PCom.concent_addr, raw);
}

bool CPntSeqAoLocal::AfterLoad(int32_t /*periodic*/) {
    // A point the manager refuses must not be announced, so the filing comes before the request to
    // the port's task.
    if (!AddToManager()) {
        return false;
    }
    SetUpRestore();
    RequestRegistration();
    return true;
}

void CPntSeqAoLocal::AfterPowerUp() {
    KeepCurrentValue(GetCurrentValue());
}

void CPntSeqAoLocal::ExecOutputValue(float value) {
    CUtlSemaphore guard(this);
    if (IsOperable(nullptr)) {
        // The raw value is not stored here; it changes when the sequencer reports the register
        // back.
        WriteRegister(AoValueToRaw(*this, m_AoCom, value));
    }
}

// ---- Input ----

// Without a value-received flag the limit check runs as though a value had
// come: on the raw value 0 until the sequencer reports one.
CPntSeqAi::CPntSeqAi() {
    m_nValueReceived = 1;
}

int32_t CPntSeqAi::GetType() {
    CUtlSemaphore guard(this);
    return kTypeSeqAi;
}

int32_t CPntSeqAi::GetSeqKind() {
    CUtlSemaphore guard(this);
    return 0;
}

bool CPntSeqAiLocal::AfterLoad(int32_t /*periodic*/) {
    if (!AddToManager()) {
        return false;
    }
    RequestRegistration();
    RegisterAnalogInput(*this, m_AiWat.value1, m_AiWat.value2);
    return true;
}

void CPntSeqAiLocal::OnRawReport(int32_t raw) {
    CUtlSemaphore guard(this);
    // An unchanged raw value is skipped, so repeating it does not run the limit check again.
    if (raw != m_nRawValue) {
        m_nRawValue = raw;
        CheckLimits(m_AiWat.dead_band);
    }
}

void CPntSeqAiLocal::OnCommReport(CommState state) {
    CUtlSemaphore guard(this);
    TakeCommState(state);
}

void CPntSeqAiLocal::OnErrorReport(int32_t code) {
    CUtlSemaphore guard(this);
    if (code != m_nErrorCode) {
        SetErrorCode(code);
    }
    // This runs on a repeated 0 as well, not just when an error clears.
    if (code == 0) {
        CheckLimits(0.0f);
    }
}
