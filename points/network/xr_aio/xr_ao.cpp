// The network analog output's kind: the conversions, the output frame and
// the link state that its forms share.
#include "points/network/xr_aio/xr_ao.h"

#include <algorithm>
#include <cmath>

#include "foundation/framework/semaphore.h"
#include "points/kind/ao_conversion.h"
#include "points/network/port/xr_frame.h"

// 4095 is the largest count that the frame's 12 bits can hold.
CPntXrAo::CPntXrAo() : CPntAnalogOutput<CPntXrRecordPoint>(4095) {}

int32_t CPntXrAo::GetType() {
    CUtlSemaphore guard(this);
    return kTypeXrAo;
}

// The next state is worked out from the present one and the communication. SetLinkState is
// virtual, so each form decides what follows from it.
void CPntXrAo::OnCommState(CommState state) {
    CUtlSemaphore guard(this);
    SetLinkState(m_LinkState.AfterComm(state));
}

// GetEngValue locks the point again, so the point's lock must allow a second entry by the thread
// that holds it.
float CPntXrAo::GetCurrentValue() {
    CUtlSemaphore guard(this);
    return GetEngValue();
}

float CPntXrAo::GetEngValue() {
    CUtlSemaphore guard(this);
    if (m_nRawCount == kXrAoNoRawCount) {
        return m_AoCom.eng0;
    }
    const int32_t raw_max = m_AoCom.raw_max > 0 ? m_AoCom.raw_max : 1;
    const double value = static_cast<double>(m_nRawCount) *
                             (static_cast<double>(m_AoCom.eng1) - m_AoCom.eng0) / raw_max +
                         m_AoCom.eng0;
    const double step = std::pow(10.0, m_AoCom.decimal_exponent);
    // An extreme decimal exponent makes the step infinite or 0, or the quotient overflow. The
    // value is then returned unrounded instead of becoming NaN or infinite.
    if (!std::isfinite(step) || step == 0.0 || !std::isfinite(value / step)) {
        return static_cast<float>(value);
    }
    return static_cast<float>(step * std::round(value / step));
}

int32_t CPntXrAo::EngToRaw(float value) {
    CUtlSemaphore guard(this);
    return AoValueToRaw(*this, m_AoCom, value);
}

// Leaves m_nRawCount alone: the point's value changes only when a data frame reports the new
// count.
void CPntXrAo::ExecOutputValue(float value) {
    CUtlSemaphore guard(this);
    if (!IsOperable(nullptr)) {
        return;
    }
    const int32_t raw = EngToRaw(value);
    uint8_t frame[11];
    BuildXrFrameHeader(frame, *this, kXrAnalogOut);
    frame[6] = 0x01;
    frame[7] = static_cast<uint8_t>(0x80 | ((raw >> 8) & 0x0F));
    frame[8] = static_cast<uint8_t>(raw & 0xFF);
    SendXrPointFrame(*this, frame);
}

int32_t CPntXrAo::GetRawCount() {
    CUtlSemaphore guard(this);
    return m_nRawCount;
}

int32_t CPntXrAo::GetLinkState() {
    CUtlSemaphore guard(this);
    return m_LinkState.Get();
}

// Hands out pointers to the point's own members, so the record steps work on the point itself.
RecordParts CPntXrAo::Parts() {
    RecordParts parts;
    parts.pcom = &m_PCom;
    parts.aocom = &m_AoCom;
    parts.values = &m_Stored;
    return parts;
}

bool CPntXrAo::HasOutputValue() {
    return m_nRawCount != kXrAoNoRawCount;
}

// Leaves raw untouched on false. The upper half of byte 10 is masked off, so 0x28 and 0x00 give
// 2048.
bool CPntXrAo::DecodeRaw(XrReport<kXrAoFrameSize> frame, int32_t& raw) {
    if (m_nDataFlag != 1) {
        return false;
    }
    raw = (frame[10] & 0x0F) * 256 + frame[11];
    return true;
}
