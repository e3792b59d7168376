// The network pulse input's kind: the meter reading, the running count and
// the link state that its forms share.
#include "points/network/xr_pi/xr_pi.h"

#include <algorithm>

#include "foundation/framework/semaphore.h"
#include "points/core/pnt_manager.h"

namespace {

constexpr int32_t kMillion = 1000000;
constexpr int32_t kWrapJump = 900000;
// The highest count built from decimal digits is 999999999, which fits in 32 bits.
constexpr int32_t kMaxWraps = 999;

}  // namespace

int32_t DecodeXrMeterReading(XrMeterFrame frame) {
    int32_t reading = 0;
    for (int32_t k = 6; k <= 8; ++k) {
        // Bytes 0x12, 0x34, 0x56 build up as 12, 1234, 123456.
        reading = reading * 100 + (frame[k] >> 4) * 10 + (frame[k] & 0x0F);
    }
    return reading;
}

int32_t NextXrPulseCount(int32_t count, int32_t last_reading, int32_t reading) {
    int64_t wraps = std::max(count, 0) / kMillion;
    const int64_t jump = static_cast<int64_t>(reading) - last_reading;
    // Count 3999990 with last reading 999990 and new reading 5 gives a jump of -999985, so the
    // wraps go from 3 to 4 and the count is 4000005. Reading 999990 again steps back to 3999990.
    if (jump > kWrapJump && wraps > 0) {
        --wraps;
    } else if (jump < -kWrapJump && wraps < kMaxWraps) {
        ++wraps;
    }
    const int64_t next = wraps * kMillion + reading;
    // A recorded count above 999999999 keeps its larger wrap count, so the sum can pass the 32-bit
    // limit: 2147 wraps and reading 500000 would overflow.
    return static_cast<int32_t>(std::min<int64_t>(next, INT32_MAX));
}

int32_t CPntXrPi::GetType() {
    CUtlSemaphore guard(this);
    return kTypeXrPi;
}

void CPntXrPi::RequestOnOff(int32_t /*on_off*/, int32_t /*code*/) {
    CUtlSemaphore guard(this);
}

void CPntXrPi::OnCycle(int32_t /*arg*/) {
    CUtlSemaphore guard(this);
}

void CPntXrPi::AddRunTime(int32_t /*seconds*/) {
    CUtlSemaphore guard(this);
}

void CPntXrPi::OnCommState(CommState state) {
    CUtlSemaphore guard(this);
    // The next state is only computed here; each form's SetLinkState stores and applies it.
    SetLinkState(m_LinkState.AfterComm(state));
}

int32_t CPntXrPi::IsLinkUp() {
    CUtlSemaphore guard(this);
    return m_LinkState.Get() == 3 ? 1 : 0;
}

int32_t CPntXrPi::GetCount() {
    CUtlSemaphore guard(this);
    return m_Pulse.GetCount();
}

void CPntXrPi::GetPiCom(PiCom_t& out) {
    CUtlSemaphore guard(this);
    out = m_Pulse.GetPiCom();
}

int32_t CPntXrPi::ReadMeter(XrMeterFrame frame, int32_t& out) {
    CUtlSemaphore guard(this);
    // The flag tells whether a frame was ever stored; the value returned is decoded from the frame
    // passed in.
    if (m_nDataFlag == 0) {
        out = 0;
        return 0;
    }
    out = DecodeXrMeterReading(frame);
    return 1;
}

int32_t CPntXrPi::GetLastReading() {
    CUtlSemaphore guard(this);
    return m_nLastReading;
}

int32_t CPntXrPi::GetLinkState() {
    CUtlSemaphore guard(this);
    return m_LinkState.Get();
}

RecordParts CPntXrPi::Parts() {
    RecordParts parts;
    parts.pcom = &m_PCom;
    parts.picom = &m_Pulse.GetPiCom();
    parts.index = &m_Pulse.GetIndex();
    parts.pulse = &m_Pulse.GetEntries();
    parts.ring = &m_pTrendRing;
    return parts;
}

bool CPntXrPi::AcceptRecord() {
    if (m_Pulse.GetCount() < 0) {
        m_Pulse.SetCount(0);
    }
    return true;
}

bool CPntXrPi::Register() {
    if (!AddToManager()) {
        return false;
    }
    // Count 3999990 gives 999990. Starting from 0 instead, a first reading of 999995 would look
    // like a backward wrap and lose a million.
    m_nLastReading = m_Pulse.GetCount() % kMillion;
    return true;
}

void CPntXrPi::TakeMeterFrame(XrMeterFrame frame) {
    CUtlSemaphore guard(this);
    std::copy(frame.begin(), frame.end(), m_MeterFrame);
    m_nDataFlag = 1;
    const int32_t reading = DecodeXrMeterReading(frame);
    if (reading != m_nLastReading) {
        // The old last reading is needed for the jump, so it is replaced afterwards.
        m_Pulse.SetCount(NextXrPulseCount(m_Pulse.GetCount(), m_nLastReading, reading));
        m_nLastReading = reading;
    }
}

CPntXrPi* FindXrPiById(int32_t id) {
    CMiraPoint* point = CPntManager::getObj()->FindPointById(id);
    // Identifiers are shared with other kinds of point, so the type is checked before the cast.
    if (point == nullptr || point->GetType() != kTypeXrPi) {
        return nullptr;
    }
    return dynamic_cast<CPntXrPi*>(point);
}
