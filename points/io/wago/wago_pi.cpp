/*
 * Turns reported pulse totals into the point's count and records that count in dated entries and
 * trend samples. A count report first takes error code 0, which also reports normal communication,
 * then divides and stores the total. The reports call one another while holding the point's lock,
 * so the same thread must be able to take that lock again.
 */
#include "points/io/wago/wago_pi.h"

#include "foundation/framework/semaphore.h"
#include "points/core/point_clock.h"
#include "points/kind/comm_change.h"

CPntWagoPi::CPntWagoPi() {
    m_Pulse.GetPiCom().scale = 0.1f;
}

int32_t CPntWagoPi::GetType() {
    CUtlSemaphore guard(this);
    return kTypeWagoPi;
}

RecordParts CPntWagoPi::Parts() {
    RecordParts parts;
    FillPulseParts(parts);
    return parts;
}

bool CPntWagoPi::AcceptRecord() {
    return m_Pulse.GetPiCom().divisor != 0;
}

bool CPntWagoPiLocal::AfterLoad(int32_t /*periodic*/) {
    // Entry times are checked against the present time before the manager gets the point.
    m_Pulse.CheckEntryTime(PointNow());
    return AddToManager();
}

void CPntWagoPiLocal::AddTrendSample(int32_t time) {
    CUtlSemaphore guard(this);
    AddPulseTrendSample(time);
}

void CPntWagoPiLocal::CloseDailyData(int32_t time, int32_t flag) {
    CUtlSemaphore guard(this);
    ClosePulseEntry(time, flag);
}

void CPntWagoPiLocal::OnCommReport(CommState state) {
    CUtlSemaphore guard(this);
    if (!TakeCommChange(*this, state)) {
        return;
    }
    ReportStateChange(m_nErrorCode, m_nSavedErrorCode);
    ResumeRunCommon();
}

void CPntWagoPiLocal::OnErrorReport(int32_t code) {
    CUtlSemaphore guard(this);
    SetErrorCode(code);
    OnCommReport(CommState::kNormal);
}

void CPntWagoPiLocal::OnCountReport(uint32_t low, uint32_t high) {
    CUtlSemaphore guard(this);
    OnErrorReport(0);
    const uint64_t total = (uint64_t{high} << 32) | low;
    // The loader refuses a divisor of 0; 1 stands in should one be set.
    const int32_t divisor = m_Pulse.GetPiCom().divisor != 0 ? m_Pulse.GetPiCom().divisor : 1;
    const uint64_t count = total / static_cast<uint64_t>(int64_t{divisor});
    // Going through uint32_t keeps the low half: a quotient of 2^32 + 5 is stored as 5.
    m_Pulse.SetCount(static_cast<int32_t>(static_cast<uint32_t>(count)));
    OnCommReport(CommState::kNormal);
}
