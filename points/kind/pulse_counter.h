// The counting of the pulse kinds: the common settings of "PiCom" (the
// divisor in pulses per count, the count, the scale, the unit text), the
// four dated pulse entries of "P" with the index of the next one, and the
// arithmetic between a count and a port's pulse total in battery-backed
// RAM.  The kind keeps one and works on it under the point's lock.
//
// The divisor comes from the point's record; the loader refuses a record
// whose divisor is below 1 (IsDivisorValid), and the arithmetic takes any
// divisor below 1 as 1, so no record can make it divide by zero.
#pragma once

#include <cstdint>

#include "points/core/textblock/point_records.h"
#include "points/core/textblock/series_records.h"

class CPulseCounter {
public:
    // Divisor 1, count 0, third value 60, scale 1.0, date 20351231, unit
    // text "---".
    CPulseCounter();

    PiCom_t& GetPiCom() { return m_PiCom; }
    const PiCom_t& GetPiCom() const { return m_PiCom; }
    int32_t GetCount() const { return m_PiCom.count; }
    // Stores the count when it differs.
    void SetCount(int32_t count);

    bool IsDivisorValid() const { return m_PiCom.divisor >= 1; }
    // The count of a pulse total: total / divisor (unsigned), cut to 32 bits.
    int32_t CountOfTotal(uint64_t total) const;
    // The total of a count: divisor x count as a 64-bit product.
    uint64_t TotalOfCount(int32_t count) const;
    // The total that a refresh stores: the 32-bit product of the count and
    // the divisor, high half 0.
    uint64_t RefreshTotal() const;

    PulseData_t (&GetEntries())[kPulseEntries] { return m_Entries; }
    const PulseData_t (&GetEntries() const)[kPulseEntries] { return m_Entries; }
    int32_t& GetIndex() { return m_nIndex; }
    int32_t GetIndex() const { return m_nIndex; }
    bool IsIndexValid() const { return m_nIndex >= 0 && m_nIndex < kPulseEntries; }

    // Writes {time, count} into the next entry, or again into the newest
    // one when it has the same time, and moves the index past it.
    void CloseEntry(int32_t time);
    // After loading: a newest entry dated more than 600 seconds after now
    // (the clock was set back) is cleared and the index steps back to it.
    void CheckEntryTime(int32_t now);

private:
    int32_t Divisor() const { return m_PiCom.divisor >= 1 ? m_PiCom.divisor : 1; }
    // The index held to 0..3.
    int32_t Slot() const;

    PiCom_t m_PiCom;
    PulseData_t m_Entries[kPulseEntries] = {};
    int32_t m_nIndex = 0;
};
