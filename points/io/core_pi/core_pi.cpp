// The controller pulse input's kind: what its three forms share.
#include "points/io/core_pi/core_pi.h"

#include "foundation/framework/semaphore.h"
#include "points/kind/point_timer.h"
#include "stores/bbram/bbram.h"

// Ties a pulse point's count to the total kept in its port's slot: RestoreCount loads the total,
// has the pulse settings turn it into a count and stores that through SetCount. The run time,
// trend and report operations do nothing beyond taking the lock, so a form overrides those it
// needs. AcceptRecord must pass first, because the conversion divides by the divisor.
int32_t CPntCorePi::GetType() {
    CUtlSemaphore guard(this);
    return kTypeCorePi;
}

void CPntCorePi::OnCycle(int32_t /*arg*/) {
    CUtlSemaphore guard(this);
}

void CPntCorePi::AddRunTime(int32_t /*seconds*/) {
    CUtlSemaphore guard(this);
}

void CPntCorePi::SaveTrend() {
    CUtlSemaphore guard(this);
}

void CPntCorePi::ReportDailyData() {
    CUtlSemaphore guard(this);
}

void CPntCorePi::ReportCurrentOnOff() {
    CUtlSemaphore guard(this);
}

bool CPntCorePi::AcceptRecord() {
    return m_Pulse.IsDivisorValid();
}

RecordParts CPntCorePi::Parts() {
    RecordParts parts;
    FillPulseParts(parts);
    return parts;
}

// The base treats its count as valid at all times; a form may override this.
int32_t CPntCorePi::IsCountValid() {
    CUtlSemaphore guard(this);
    return 1;
}

void CPntCorePi::SetCount(int32_t count) {
    CUtlSemaphore guard(this);
    m_Pulse.SetCount(count);
}

void CPntCorePi::OnRemoteCount(const PiCountRecord_t& /*record*/) {
    CUtlSemaphore guard(this);
}

int32_t CPntCorePi::GetRestoreTimerId() {
    CUtlSemaphore guard(this);
    return m_nRestoreTimer;
}

void CPntCorePi::CheckPulseDataTime(int32_t now) {
    CUtlSemaphore guard(this);
    m_Pulse.CheckEntryTime(now);
}

uint64_t CPntCorePi::LoadTotal() {
    CUtlSemaphore guard(this);
    return BbramLoadValue(m_PCom.port_no);
}

void CPntCorePi::StoreTotal(uint64_t total) {
    CUtlSemaphore guard(this);
    BbramStoreValue(m_PCom.port_no, total);
}

// The helpers take the guard again, so the lock must be re-entrant. SetCount is virtual, so a
// form's override would also see restored counts.
void CPntCorePi::RestoreCount() {
    CUtlSemaphore guard(this);
    SetCount(m_Pulse.CountOfTotal(LoadTotal()));
}

bool CPntCorePi::IsRestoreTimer(int32_t id) {
    CUtlSemaphore guard(this);
    return IsPointTimer(m_nRestoreTimer, id);
}
