// The controller digital output's kind: what its three forms share.
#include "points/io/core_dio/core_do.h"

#include "foundation/framework/semaphore.h"
#include "points/kind/on_off_commands.h"

CPntCoreDo::CPntCoreDo() {
    m_Lim = Lim_t{0, 0};
    m_Wat = Wat_t{};
}

int32_t CPntCoreDo::IsOnOffControl() {
    CUtlSemaphore guard(this);
    return 1;
}

int32_t CPntCoreDo::GetType() {
    CUtlSemaphore guard(this);
    return kTypeCoreDo;
}

int32_t CPntCoreDo::GetOnOff() {
    CUtlSemaphore guard(this);
    if (m_nCommState != 1 || m_nErrorCode != 0) {
        return 2;
    }
    return m_nOutputState;
}

bool CPntCoreDo::AcceptRecord() {
    // Any exemption makes the point operable in the restricted run state
    // 4; only 1 is kept as an exemption.
    if (m_Values.stop_exemption != 0) {
        m_PCom.restriction_setting = 2;
    }
    if (m_Values.stop_exemption != 1) {
        m_Values.stop_exemption = 0;
    }
    return true;
}

RecordParts CPntCoreDo::Parts() {
    RecordParts parts;
    parts.pcom = &m_PCom;
    parts.rep = &m_Counter.GetRep();
    parts.lim = &m_Lim;
    parts.wat = &m_Wat;
    parts.values = &m_Values;
    parts.index = &m_nDailyIndex;
    parts.daily = &m_DailyData;
    parts.ring = &m_pTrendRing;
    return parts;
}

int32_t CPntCoreDo::GetOutputState() {
    CUtlSemaphore guard(this);
    return m_nOutputState;
}

int32_t CPntCoreDo::GetStopExemption() {
    CUtlSemaphore guard(this);
    return m_Values.stop_exemption;
}

Rep_t CPntCoreDo::GetRep() {
    CUtlSemaphore guard(this);
    return m_Counter.GetRep();
}

int32_t CPntCoreDo::GetOverRunTimerId() {
    CUtlSemaphore guard(this);
    return m_nOverRunTimer;
}

int32_t CPntCoreDo::GetStopRetryTimerId() {
    CUtlSemaphore guard(this);
    return m_nStopRetryTimer;
}

void CPntCoreDo::PostOnOffRequest(int32_t on_off, int32_t code) {
    CUtlSemaphore guard(this);
    PostPointOnOffRequest(*this, on_off, code);
}

void CPntCoreDo::HoldOffForStop(int32_t active) {
    CUtlSemaphore guard(this);
    ::HoldOffForStop(*this, m_nStopRetryTimer, active);
}

bool CPntCoreDo::OnStopRetryTimer(int32_t id) {
    CUtlSemaphore guard(this);
    return ::OnStopRetryTimer(*this, m_nStopRetryTimer, id);
}
