// The first point filed under each key of one of the manager's lists, so that
// the duplicate checks of the registration and the lookups by address take
// constant time instead of a walk over the list.
//
// An index follows its list: every point appended to the list is added with
// the key it had when it was filed, and the last point taken off again is
// removed.  A filed point's addresses come from its record and are not
// changed afterwards; should one differ at a lookup, the caller walks the
// list as before, so the answer is always the list's own.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "points/core/physical_info.h"

class CMiraPoint;

// The index over a key of four numbers.
class CPointKeyIndex {
public:
    using Key = std::array<int32_t, 4>;

    // The point was appended to the list under this key.
    void Add(CMiraPoint* point, const Key& key);
    // The list's last point, filed under this key, was taken off.
    void RemoveLast(const Key& key);
    // The first point of the list filed under the key, or null.
    CMiraPoint* First(const Key& key) const;
    void Clear() { m_Entries.clear(); }

private:
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    struct Entry {
        CMiraPoint* first;
        int32_t count;  // points of the list under the key
    };

    std::unordered_map<Key, Entry, KeyHash> m_Entries;
};

// The index by physical address.
class CPhysicalIndex {
public:
    void Add(CMiraPoint* point, const CPhysicalInfo& info) { m_Index.Add(point, KeyOf(info)); }
    void RemoveLast(const CPhysicalInfo& info) { m_Index.RemoveLast(KeyOf(info)); }
    CMiraPoint* First(const CPhysicalInfo& info) const { return m_Index.First(KeyOf(info)); }
    void Clear() { m_Index.Clear(); }

private:
    static CPointKeyIndex::Key KeyOf(const CPhysicalInfo& info) {
        return {info.m_nMiraNo, info.m_nPortType, info.m_nPortNo, info.m_nConcentAddr};
    }

    CPointKeyIndex m_Index;
};
