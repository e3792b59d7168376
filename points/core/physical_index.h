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
#include <vector>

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
    void Clear();
    // Keys with at least one point (for tests).
    size_t GetKeyCount() const { return m_nUsed; }

private:
    // One key's entry; a count of 0 marks a free slot.  The entries lie in
    // one table probed from the key's hash slot onwards, so that a look-up
    // reads one or two neighbouring entries, however many points there are.
    struct Entry {
        Key key{};
        CMiraPoint* first = nullptr;
        int32_t count = 0;  // points of the list under the key
    };

    static size_t Hash(const Key& key);
    // The slot of the key, or the free slot where it would go.
    size_t SlotOf(const Key& key) const;
    void Grow();

    std::vector<Entry> m_Entries;  // a power of two in size, at most half used
    size_t m_nUsed = 0;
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
