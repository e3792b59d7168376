#include "points/core/physical_index.h"

size_t CPointKeyIndex::KeyHash::operator()(const Key& key) const {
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

void CPointKeyIndex::Add(CMiraPoint* point, const Key& key) {
    auto [it, added] = m_Entries.try_emplace(key, Entry{point, 0});
    ++it->second.count;
}

void CPointKeyIndex::RemoveLast(const Key& key) {
    const auto it = m_Entries.find(key);
    if (it == m_Entries.end()) {
        return;
    }
    // With more than one point under the key the last one is not the first,
    // which stays.
    if (--it->second.count <= 0) {
        m_Entries.erase(it);
    }
}

CMiraPoint* CPointKeyIndex::First(const Key& key) const {
    const auto it = m_Entries.find(key);
    return it == m_Entries.end() ? nullptr : it->second.first;
}
