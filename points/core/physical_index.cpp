#include "points/core/physical_index.h"

CPhysicalIndex::Key CPhysicalIndex::KeyOf(const CPhysicalInfo& info) {
    return Key{info.m_nMiraNo, info.m_nPortType, info.m_nPortNo, info.m_nConcentAddr};
}

size_t CPhysicalIndex::KeyHash::operator()(const Key& key) const {
    // Two 64-bit halves mixed by multiplication: addresses differ mostly in
    // their low fields, which the multiply spreads over the whole word.
    const uint64_t high =
        (uint64_t{static_cast<uint32_t>(key.mira_no)} << 32) | static_cast<uint32_t>(key.port_type);
    const uint64_t low = (uint64_t{static_cast<uint32_t>(key.port_no)} << 32) |
                         static_cast<uint32_t>(key.concent_addr);
    uint64_t h = high * 0x9E3779B97F4A7C15ull ^ low;
    h *= 0xBF58476D1CE4E5B9ull;
    return static_cast<size_t>(h ^ (h >> 31));
}

void CPhysicalIndex::Add(CMiraPoint* point, const CPhysicalInfo& info) {
    auto [it, added] = m_Entries.try_emplace(KeyOf(info), Entry{point, 0});
    ++it->second.count;
}

void CPhysicalIndex::RemoveLast(const CPhysicalInfo& info) {
    const auto it = m_Entries.find(KeyOf(info));
    if (it == m_Entries.end()) {
        return;
    }
    // With more than one point at the address the last one is not the
    // first, which stays.
    if (--it->second.count <= 0) {
        m_Entries.erase(it);
    }
}

CMiraPoint* CPhysicalIndex::First(const CPhysicalInfo& info) const {
    const auto it = m_Entries.find(KeyOf(info));
    return it == m_Entries.end() ? nullptr : it->second.first;
}
