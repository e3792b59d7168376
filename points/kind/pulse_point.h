// What the pulse point kinds share on top of their base: the counting of
// their "PiCom" settings and dated pulse entries (CPulseCounter), read under
// the point's lock, the record parts that hold them, and the closing of a
// pulse entry with the trend ring of counts.
#pragma once

#include <cstdint>

#include "foundation/framework/semaphore.h"
#include "points/kind/point_record.h"
#include "points/kind/pulse_counter.h"

template <class Base>
class CPntPulsePoint : public Base {
public:
    int32_t GetCount() {
        CUtlSemaphore guard(this);
        return m_Pulse.GetCount();
    }
    PiCom_t GetPiCom() {
        CUtlSemaphore guard(this);
        return m_Pulse.GetPiCom();
    }
    // An entry ({0, 0} outside the four).
    PulseData_t GetPulseEntry(int32_t index) {
        CUtlSemaphore guard(this);
        if (index < 0 || index >= kPulseEntries) {
            return PulseData_t{};
        }
        return m_Pulse.GetEntries()[index];
    }
    int32_t GetPulseIndex() {
        CUtlSemaphore guard(this);
        return m_Pulse.GetIndex();
    }

protected:
    // PCom, PiCom, the entry index, the entries and the ring.
    void FillPulseParts(RecordParts& parts) {
        parts.pcom = &this->m_PCom;
        parts.picom = &m_Pulse.GetPiCom();
        parts.index = &m_Pulse.GetIndex();
        parts.pulse = &m_Pulse.GetEntries();
        parts.ring = &this->m_pTrendRing;
    }
    // {time, count} into the next entry; with a ring and a flag other than
    // 1 into the ring too.
    void ClosePulseEntry(int32_t time, int32_t flag) {
        CUtlSemaphore guard(this);
        m_Pulse.CloseEntry(time);
        if (flag != 1) {
            AddPulseTrendSample(time);
        }
    }
    // {time, count} into the ring when there is one.
    void AddPulseTrendSample(int32_t time) {
        CUtlSemaphore guard(this);
        if (this->m_pTrendRing != nullptr) {
            this->StoreTrendEntry(time, m_Pulse.GetCount());
        }
    }

    CPulseCounter m_Pulse;
};
