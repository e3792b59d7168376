// The point manager's lookups: by identifier, physical address, kind, bus
// or interface address.  None takes a lock; each answers null when nothing
// matches.  Every index that comes from a point's record is checked before
// a table is read with it.
#include <cstdint>

#include "points/core/mira_point.h"
#include "points/core/pnt_manager.h"
#include "stores/config/sys_init.h"

namespace {

// The first point of the list that the test admits, null when none.
template <class Test>
CMiraPoint* FirstWhere(const CPntPtrArray& list, Test test) {
    // Entries may be null and are skipped. The walk starts at the front, so of several matches the
    // one filed first is returned.
    for (int32_t k = 0; k < list.GetSize(); ++k) {
        auto* point = static_cast<CMiraPoint*>(list.GetAt(k));
        if (point != nullptr && test(point)) {
            return point;
        }
    }
    return nullptr;
}

// The first point of the list that the test admits, through the list's index
// under the key: a point found there that no longer passes the test (its
// address changed after filing) sends the search down the list.
template <class Test>
CMiraPoint* FirstIndexed(const CPntPtrArray& list, const CPointKeyIndex* index,
                         const CPointKeyIndex::Key& key, Test test) {
    // A list without an index gets the plain walk, which gives the same answer more slowly.
    if (index == nullptr) {
        return FirstWhere(list, test);
    }
    CMiraPoint* point = index->First(key);
    // Only a stale hit leads to the walk; a null from the index is returned as it is.
    return point != nullptr && !test(point) ? FirstWhere(list, test) : point;
}

}  // namespace

// The index is not checked here. One outside the list reaches GetAt, which prints an IndexErr
// line, so callers that want a quiet answer must test the range first.
CMiraPoint* CPntManager::PointAt(const CPntPtrArray& list, int32_t index) {
    return static_cast<CMiraPoint*>(list.GetAt(index));
}

// The port-no indexes m_XrIndex directly and must lie in 0 to kXrPorts - 1; FindPointByPhysical
// makes sure of that before it calls.
CMiraPoint* CPntManager::XrUnitAt(int32_t port_no, int32_t address) const {
    const CPntPtrArray& port = m_XrIndex[port_no];
    // An empty port would make GetAt report even a valid address, so that case is answered here.
    // An address out of range still goes on to GetAt and is reported whether or not the port is
    // empty.
    if (port.GetSize() == 0 && address >= 0 && address < kXrAddresses) {
        return nullptr;  // no unit entered on the port yet
    }
    return PointAt(port, address);
}

CMiraPoint* CPntManager::WalkAtPhysical(const CPntPtrArray& list, const CPhysicalInfo& info) {
    return FirstWhere(list,
                      [&info](CMiraPoint* point) { return point->GetPhysicalInfo() == info; });
}

// Works as FirstIndexed does, but with the index kept by physical address. The hit is compared
// with info again because the index holds the address the point had when it was filed.
CMiraPoint* CPntManager::FirstAtPhysical(const CPntPtrArray& list,
                                         const CPhysicalInfo& info) const {
    const CPhysicalIndex* index = IndexOf(&list);
    if (index == nullptr) {
        return WalkAtPhysical(list, info);
    }
    CMiraPoint* point = index->First(info);
    if (point != nullptr && !(point->GetPhysicalInfo() == info)) {
        return WalkAtPhysical(list, info);  // the address changed after filing
    }
    return point;
}

// The type is part of both the key and the test because a list can mix kinds: m_XrList holds
// digital network points beside the units, and these must not match a unit's Vistra address.
CMiraPoint* CPntManager::FirstAtVistra(const CPntPtrArray& list, int32_t type, int32_t mira_no,
                                       int32_t port_no, int32_t address) const {
    const CPointKeyIndex::Key key = VistraKey(type, mira_no, port_no, address);
    return FirstIndexed(list, VistraIndexOf(&list), key, [=](CMiraPoint* point) {
        // The test repeats every part of the key, so a point whose type, unit, port or Vistra
        // address changed after filing is not returned for its old values.
        if (point->GetType() != type) {
            return false;
        }
        const CPhysicalInfo info = point->GetPhysicalInfo();
        return info.m_nMiraNo == mira_no && info.m_nPortNo == port_no &&
               point->GetVistraAddress() == address;
    });
}

// Adds to what is already in the list; GetPointsByType empties it beforehand. Null entries are
// skipped and the order of the source list is kept.
void CPntManager::AppendOfType(const CPntPtrArray& from, int32_t type, CPntPtrArray& to) {
    for (int32_t k = 0; k < from.GetSize(); ++k) {
        CMiraPoint* point = PointAt(from, k);
        if (point != nullptr && point->GetType() == type) {
            to.Add(point);
        }
    }
}

CMiraPoint* CPntManager::FindPointById(int32_t id) {
    // Besides answering null, this keeps id % kIdBuckets below from going negative, which would
    // index in front of the buckets.
    if (id < 0) {
        return nullptr;
    }
    const auto it = m_IdIndex.find(id);
    if (it == m_IdIndex.end()) {
        return nullptr;
    }
    // The index knows the identifier the point had at registration, so the hit counts only if the
    // point still answers to it.
    if (it->second->GetId() == id) {
        return it->second;
    }
    // The identifier changed after registration: the buckets answer.
    return FirstWhere(m_IdBuckets[id % kIdBuckets],
                      [id](CMiraPoint* point) { return point->GetId() == id; });
}

// The port type decides which table is searched. Kinds that share a list also share its addresses:
// a digital output offered at the address of a filed input is found here and refused as Dup
// Physical.
CMiraPoint* CPntManager::FindPointByPhysical(const CPhysicalInfo& info) {
    switch (info.m_nPortType) {
        case 1:
        case 2:
            return FirstAtPhysical(m_CoreDiList, info);
        case 3:
            return FirstAtPhysical(m_CoreAiList, info);
        case 5:
            return FirstAtPhysical(m_NLightList, info);
        case 6:
            return FirstAtPhysical(m_XrOuterList, info);
        case 24:
            return FirstAtPhysical(m_VirtualPiList, info);
        case 4:
            // The table by port and address serves only the unit whose number is GetMyZorNo().
            // Network points of other units are found through m_XrList instead.
            if (info.m_nMiraNo != GetMyZorNo()) {
                return FirstAtPhysical(m_XrList, info);
            }
            // XrUnitAt does not check the port, and the value comes from a point's record, so it
            // must be tested here.
            if (info.m_nPortNo < 0 || info.m_nPortNo >= kXrPorts) {
                return nullptr;
            }
            return XrUnitAt(info.m_nPortNo, info.m_nConcentAddr);
        case 8: {
            // The slot is computed from port and address alone. Without this test, a showcase
            // address on another unit would find the point of unit 0 in the same slot.
            if (info.m_nMiraNo != 0) {
                return nullptr;
            }
            const int32_t slot = ShowcaseSlot(info);
            // The table reaches only to the highest slot used so far. With one point at port 2,
            // address 92 it has 279 entries, so slot 279, port 3 with address 0, is answered with
            // null and no IndexErr line.
            if (slot < 0 || slot >= m_ShowcaseSlots.GetSize()) {
                return nullptr;
            }
            return PointAt(m_ShowcaseSlots, slot);
        }
        // Port types without a list of their own are searched among all registered points.
        default:
            return FirstAtPhysical(m_AllPoints, info);
    }
}

// The identifier is looked up among all kinds and the type tested afterwards, so an identifier
// that belongs to a point of another kind gives null.
CMiraPoint* CPntManager::FindXrUnitById(int32_t id) {
    CMiraPoint* point = FindPointById(id);
    return (point != nullptr && point->GetType() == kTypeXrUnit) ? point : nullptr;
}

CMiraPoint* CPntManager::FindXrOuterById(int32_t id) {
    CMiraPoint* point = FindPointById(id);
    return (point != nullptr && point->GetType() == kTypeXrOuter) ? point : nullptr;
}

CMiraPoint* CPntManager::FindVirtualPiById(int32_t id) {
    CMiraPoint* point = FindPointById(id);
    return (point != nullptr && point->GetType() == kTypeVirtualPi) ? point : nullptr;
}

CMiraPoint* CPntManager::FindXrUnitByVistraAddress(int32_t mira_no, int32_t port_no,
                                                   int32_t address) {
    return FirstAtVistra(m_XrList, kTypeXrUnit, mira_no, port_no, address);
}

CMiraPoint* CPntManager::FindXrOuterByVistraAddress(int32_t mira_no, int32_t port_no,
                                                    int32_t address) {
    return FirstAtVistra(m_XrOuterList, kTypeXrOuter, mira_no, port_no, address);
}

CMiraPoint* CPntManager::FindVirtualPiByVistraAddress(int32_t mira_no, int32_t port_no,
                                                      int32_t address) {
    return FirstAtVistra(m_VirtualPiList, kTypeVirtualPi, mira_no, port_no, address);
}

// Seeks unit * 100 + address among the network units first and then the RS485 points, so a unit
// wins when both have the number. The address is not held to two digits: unit 1 with address 101
// seeks 201, just as unit 2 with address 1 does.
CMiraPoint* CPntManager::FindPointByIfAddr(int32_t unit, int32_t address) {
    // Computed wide: no unit number can overflow the sum.
    const int64_t sought = int64_t{unit} * 100 + address;
    // Unit 21474837 with address 0 gives 2147483700, above INT32_MAX. Without this test the cast
    // below would turn it into some other number, which might belong to a point.
    if (sought < INT32_MIN || sought > INT32_MAX) {
        return nullptr;  // no point's interface address is that far out
    }
    const auto if_addr = static_cast<int32_t>(sought);
    if (CMiraPoint* unit = FirstIndexed(
            m_XrList, IfAddrIndexOf(&m_XrList), IfAddrKey(kTypeXrUnit, if_addr),
            [if_addr](CMiraPoint* point) {
                // m_XrList also holds points that are not units, and their if-addr is left out of
                // the search.
                return point->GetType() == kTypeXrUnit && point->GetIfAddr() == if_addr;
            })) {
        return unit;
    }
    // The RS485 entries are keyed with 0 in place of a type, and the test does not look at the
    // type either.
    return FirstIndexed(m_RS485List, IfAddrIndexOf(&m_RS485List), IfAddrKey(0, if_addr),
                        [if_addr](CMiraPoint* point) { return point->GetIfAddr() == if_addr; });
}

// The list is emptied first, so a type with nothing to offer returns an empty list and not the
// caller's old content. The pointers are those of the manager's own points; nothing is copied.
void CPntManager::GetPointsByType(int32_t type, CPntPtrArray& list) {
    list.RemoveAll();
    switch (type) {
        case 0:
            list.AddArray(m_AllPoints);
            return;
        case kTypeCoreAi:
        case kTypeCoreAo:
            AppendOfType(m_CoreAiList, type, list);
            return;
        case kTypeCoreDo:
        case kTypeCoreDi:
        case kTypeCorePi:
            AppendOfType(m_CoreDiList, type, list);
            return;
        case kTypeXrOuter:
            list.AddArray(m_XrOuterList);
            return;
        case kTypeNLight:
            list.AddArray(m_NLightList);
            return;
        case kTypeRS485:
            list.AddArray(m_RS485List);
            return;
        // These two type numbers always give an empty list. Without their case they would fall to
        // the default and be sought in m_XrList.
        case 13:
        case 14:
            return;
        case kTypePAi:
            AppendOfType(m_PAiList, type, list);
            return;
        case kTypeShowcase:
            // The slot table has null entries wherever no showcase is filed, so it cannot be
            // handed over whole. The points come out in slot order, by port and then address, not
            // in the order they were filed.
            for (int32_t k = 0; k < m_ShowcaseSlots.GetSize(); ++k) {
                if (CMiraPoint* point = PointAt(m_ShowcaseSlots, k)) {
                    list.Add(point);
                }
            }
            return;
        case kTypeSeqAi:
        case kTypeSeqAo:
        case kTypeSeqDi:
        case kTypeSeqDio:
            AppendOfType(m_SeqList, type, list);
            return;
        case kTypeVirtualPi:
            AppendOfType(m_VirtualPiList, type, list);
            return;
        case kTypePDi:
            AppendOfType(m_PDiList, type, list);
            return;
        case kTypeWagoDio:
        case kTypeWagoDi:
        case kTypeWagoAo:
        case kTypeWagoAi:
        case kTypeWagoPi:
            AppendOfType(m_WagoList, type, list);
            return;
        case kTypeBACnetDi:
        case kTypeBACnetDio:
        case kTypeBACnetAi:
        case kTypeBACnetAo:
            AppendOfType(m_BACnetList, type, list);
            return;
        default:
            // A number outside 1 to 34 that has no case above leaves the list empty.
            if (type >= 1 && type <= 34) {
                AppendOfType(m_XrList, type, list);
            }
            return;
    }
}
