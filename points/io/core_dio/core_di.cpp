// The controller digital input's kind: what its three forms share.
#include "points/io/core_dio/core_di.h"

#include "foundation/framework/semaphore.h"
#include "points/core/pnt_manager.h"

CPntCoreDi::CPntCoreDi() {
    m_Lim = Lim_t{0, 0};
}

int32_t CPntCoreDi::GetType() {
    CUtlSemaphore guard(this);
    return kTypeCoreDi;
}

RecordParts CPntCoreDi::Parts() {
    RecordParts parts;
    parts.pcom = &m_PCom;
    parts.rep = &m_Counter.GetRep();
    parts.lim = &m_Lim;
    parts.values = &m_Values;
    parts.index = &m_nDailyIndex;
    parts.daily = &m_DailyData;
    parts.ring = &m_pTrendRing;
    return parts;
}

int32_t CPntCoreDi::GetInputUse() {
    CUtlSemaphore guard(this);
    return m_Values.input_use;
}

int32_t CPntCoreDi::GetPolarity() {
    CUtlSemaphore guard(this);
    return m_Values.polarity;
}

int32_t CPntCoreDi::GetInputValue() {
    CUtlSemaphore guard(this);
    return m_nInputValue;
}

Rep_t CPntCoreDi::GetRep() {
    CUtlSemaphore guard(this);
    return m_Counter.GetRep();
}

int32_t CPntCoreDi::GetOverRunTimerId() {
    CUtlSemaphore guard(this);
    return m_nOverRunTimer;
}

CPntCoreDi* FindCoreDiById(int32_t id) {
    CMiraPoint* point = CPntManager::getObj()->FindPointById(id);
    if (point == nullptr || point->GetType() != kTypeCoreDi) {
        return nullptr;
    }
    return dynamic_cast<CPntCoreDi*>(point);
}
