// The controller analog output's kind: what its forms share.
#include "points/io/core_ai/core_ao.h"

#include <limits>

#include "foundation/framework/semaphore.h"
#include "foundation/strings/text_helpers.h"
#include "points/core/requests/task_requests.h"
#include "points/io/core_ai/analog_io.h"
#include "points/kind/ao_conversion.h"

namespace {

// Turns engineering values into raw counts on the way out and the reported raw count back into a
// value, with m_nRawCount as the state that the results rest on. RequestOutput posts a value and
// DriveOutput converts and sends one; neither sets the raw count, so the point keeps its old value
// until a new count is reported. Methods call each other while they hold the lock, as GetValue
// does with GetEngValue, so the lock has to nest.
constexpr int32_t kValueKindEng = 1024;

}  // namespace

// NaN marks a current value that was never set; SetCurrentValue leaves it in place until a raw
// count exists.
CPntCoreAo::CPntCoreAo() : m_fCurrent(std::numeric_limits<float>::quiet_NaN()) {
    m_AoCom.eng0 = 0.0f;
    m_AoCom.eng1 = 100.0f;
    m_AoCom.raw_max = 4095;
    m_AoCom.restore_setting = 4;
    m_AoCom.decimal_exponent = -1;
    CopyWideText(u"---", m_AoCom.unit_text, 8);
    CopyWideText(u"NoName", m_AoCom.name, 24);
}

int32_t CPntCoreAo::GetType() {
    CUtlSemaphore guard(this);
    return kTypeCoreAo;
}

int32_t CPntCoreAo::GetValue(int32_t kind, float& value) {
    CUtlSemaphore guard(this);
    if (kind != kValueKindEng) {
        value = 0.0f;
        return 0;
    }
    value = GetEngValue();
    return IsCommNormal() && m_nErrorCode == 0 ? 1 : 0;
}

float CPntCoreAo::GetEngValue() {
    CUtlSemaphore guard(this);
    // kAoNoRawCount is a marker, not a count: over 0..100 and 4095 it would convert to about 24420
    // before the limits, so 0 takes its place.
    return AoRawToValue(*this, m_AoCom, m_nRawCount == kAoNoRawCount ? 0 : m_nRawCount);
}

void CPntCoreAo::OnErrorValue(int32_t code) {
    CUtlSemaphore guard(this);
    SetErrorCode(code);
}

void CPntCoreAo::RequestOutput(float value) {
    CUtlSemaphore guard(this);
    if (IsOperable(nullptr)) {
        ReqAnalogOutput(m_PCom.mgmtpt_id, value);
    }
}

void CPntCoreAo::DriveOutput(float value) {
    CUtlSemaphore guard(this);
    // Tested here as well as in RequestOutput, because the point's state may change between the
    // request and this call.
    if (IsOperable(nullptr)) {
        PostAnalogOutput(m_PCom.port_no, AoValueToRaw(*this, m_AoCom, value));
    }
}

void CPntCoreAo::SetRestoreValue(float /*value*/) {
    CUtlSemaphore guard(this);
}

int32_t CPntCoreAo::GetRawValue() {
    CUtlSemaphore guard(this);
    return m_nRawCount;
}

void CPntCoreAo::SetCurrentValue(float value) {
    CUtlSemaphore guard(this);
    if (m_nRawCount != kAoNoRawCount) {
        m_fCurrent = value;
    }
}

int32_t CPntCoreAo::GetRestoreRequest() {
    CUtlSemaphore guard(this);
    return m_nRestoreRequest;
}

AoCom_t CPntCoreAo::GetAoCom() {
    CUtlSemaphore guard(this);
    return m_AoCom;
}

float CPntCoreAo::GetCurrentValue() {
    CUtlSemaphore guard(this);
    return m_fCurrent;
}

float CPntCoreAo::GetSavedValue() {
    CUtlSemaphore guard(this);
    return m_Saved.saved;
}

float CPntCoreAo::GetRestoreValue() {
    CUtlSemaphore guard(this);
    return m_fRestore;
}

RecordParts CPntCoreAo::Parts() {
    RecordParts parts;
    parts.pcom = &m_PCom;
    parts.aocom = &m_AoCom;
    parts.values = &m_Saved;
    return parts;
}
