// The first point filed at each physical address of one of the manager's
// lists, so that the duplicate checks of the registration and the lookups
// by address take constant time instead of a walk over the list.
//
// The index follows the list: every point appended to the list is added
// with the address it had when it was filed, and the last point taken off
// again is removed.  A filed point's address comes from its record and is
// not changed afterwards; should it differ at a lookup, the caller walks
// the list as before, so the answer is always the list's own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "points/core/physical_info.h"

class CMiraPoint;

class CPhysicalIndex {
public:
    // The point was appended to the list at this address.
    void Add(CMiraPoint* point, const CPhysicalInfo& info);
    // The list's last point, filed at this address, was taken off.
    void RemoveLast(const CPhysicalInfo& info);
    // The first point of the list filed at the address, or null.
    CMiraPoint* First(const CPhysicalInfo& info) const;
    void Clear() { m_Entries.clear(); }

private:
    struct Key {
        int32_t mira_no;
        int32_t port_type;
        int32_t port_no;
        int32_t concent_addr;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    struct Entry {
        CMiraPoint* first;
        int32_t count;  // points of the list at the address
    };
    static Key KeyOf(const CPhysicalInfo& info);

    std::unordered_map<Key, Entry, KeyHash> m_Entries;
};
