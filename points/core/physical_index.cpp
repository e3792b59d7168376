#include "points/core/physical_index.h"

namespace {

constexpr size_t kFirstSlots = 64;

}  // namespace

size_t CPointKeyIndex::Hash(const Key& key) {
    // Two 64-bit halves mixed by multiplication: keys differ mostly in their
    // low fields, which the multiply spreads over the whole word.
    const uint64_t high =
        (uint64_t{static_cast<uint32_t>(key[0])} << 32) | static_cast<uint32_t>(key[1]);
    const uint64_t low =
        (uint64_t{static_cast<uint32_t>(key[2])} << 32) | static_cast<uint32_t>(key[3]);
    uint64_t h = high * 0x9E3779B97F4A7C15ull ^ low;
    h *= 0xBF58476D1CE4E5B9ull;
    return static_cast<size_t>(h ^ (h >> 31));
}

size_t CPointKeyIndex::SlotOf(const Key& key) const {
    const size_t mask = m_Entries.size() - 1;
    size_t slot = Hash(key) & mask;
    while (m_Entries[slot].count != 0 && m_Entries[slot].key != key) {
        slot = (slot + 1) & mask;
    }
    return slot;
}

void CPointKeyIndex::Grow() {
    std::vector<Entry> old(m_Entries.empty() ? kFirstSlots : m_Entries.size() * 2);
    old.swap(m_Entries);
    for (const Entry& entry : old) {
        if (entry.count != 0) {
            m_Entries[SlotOf(entry.key)] = entry;
        }
    }
}

void CPointKeyIndex::Add(CMiraPoint* point, const Key& key) {
    if ((m_nUsed + 1) * 2 > m_Entries.size()) {
        Grow();
    }
    Entry& entry = m_Entries[SlotOf(key)];
    if (entry.count == 0) {
        entry = Entry{key, point, 0};
        ++m_nUsed;
    }
    ++entry.count;
}

void CPointKeyIndex::RemoveLast(const Key& key) {
    if (m_Entries.empty()) {
        return;
    }
    size_t slot = SlotOf(key);
    Entry& entry = m_Entries[slot];
    // With more than one point under the key the last one is not the first,
    // which stays.
    if (entry.count == 0 || --entry.count > 0) {
        return;
    }
    --m_nUsed;
    // The entries after the freed slot that were probed past it move back,
    // so that every key stays reachable from its hash slot.
    const size_t mask = m_Entries.size() - 1;
    for (size_t next = (slot + 1) & mask; m_Entries[next].count != 0; next = (next + 1) & mask) {
        const size_t home = Hash(m_Entries[next].key) & mask;
        // The entry stays when its home lies cyclically in (slot, next].
        const bool stays =
            slot <= next ? (home > slot && home <= next) : (home > slot || home <= next);
        if (!stays) {
            m_Entries[slot] = m_Entries[next];
            slot = next;
        }
    }
    m_Entries[slot] = Entry{};
}

CMiraPoint* CPointKeyIndex::First(const Key& key) const {
    if (m_Entries.empty()) {
        return nullptr;
    }
    const Entry& entry = m_Entries[SlotOf(key)];
    return entry.count != 0 ? entry.first : nullptr;
}

void CPointKeyIndex::Clear() {
    m_Entries.clear();
    m_nUsed = 0;
}
