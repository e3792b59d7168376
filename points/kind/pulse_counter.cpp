/*
 * Converts between pulse counts and totals and keeps the dated entries as a ring, whose index
 * names the next slot to write. An index outside the table is clamped before use.
 */
#include "points/kind/pulse_counter.h"

#include <algorithm>

namespace {

constexpr int32_t kClockSetBackSlack = 600;

int32_t Previous(int32_t slot) {
    // Adding kPulseEntries first keeps the remainder from going negative: with four entries, slot
    // 0 gives 3.
    return (slot + kPulseEntries - 1) % kPulseEntries;
}

}  // namespace

CPulseCounter::CPulseCounter() {
    m_PiCom.divisor = 1;
    m_PiCom.count = 0;
    m_PiCom.value3 = 60;
    m_PiCom.scale = 1.0f;
    m_PiCom.date = 20351231;
    m_PiCom.unit_text[0] = u'-';
    m_PiCom.unit_text[1] = u'-';
    m_PiCom.unit_text[2] = u'-';
}

void CPulseCounter::SetCount(int32_t count) {
    if (count != m_PiCom.count) {
        m_PiCom.count = count;
    }
}

int32_t CPulseCounter::CountOfTotal(uint64_t total) const {
    return static_cast<int32_t>(total / static_cast<uint64_t>(Divisor()));
}

uint64_t CPulseCounter::TotalOfCount(int32_t count) const {
    // Widening before the multiplication keeps the high bits: 3 x 0x7FFFFFFF gives 0x17FFFFFFD.
    return static_cast<uint64_t>(int64_t{Divisor()} * count);
}

uint64_t CPulseCounter::RefreshTotal() const {
    // Unsigned operands wrap: 0x30001 x 0x10000 gives 0x10000.
    return static_cast<uint32_t>(m_PiCom.count) * static_cast<uint32_t>(Divisor());
}

int32_t CPulseCounter::Slot() const {
    return std::clamp(m_nIndex, int32_t{0}, kPulseEntries - 1);
}

void CPulseCounter::CloseEntry(int32_t time) {
    int32_t slot = Slot();
    const int32_t previous = Previous(slot);
    // A repeated time overwrites the newest entry, so the index ends where it was.
    if (m_Entries[previous].time == time) {
        slot = previous;
    }
    m_Entries[slot] = PulseData_t{time, m_PiCom.count};
    m_nIndex = (slot + 1) % kPulseEntries;
}

void CPulseCounter::CheckEntryTime(int32_t now) {
    const int32_t newest = Previous(Slot());
    // The sum is 64-bit so that a late now cannot overflow.
    if (int64_t{m_Entries[newest].time} > int64_t{now} + kClockSetBackSlack) {
        m_Entries[newest] = PulseData_t{};
        m_nIndex = newest;
    }
}
