// The point manager singleton, its tables and the two filing steps that
// every registration shares.
#include "points/core/pnt_manager.h"

#include <atomic>
#include <new>
#include <utility>

#include "foundation/base/error_report.h"
#include "foundation/framework/semaphore.h"
#include "points/core/mira_point.h"
#include "stores/config/sys_init.h"

namespace {

std::atomic<CPntManager*> g_manager{nullptr};

}  // namespace

CPntManager* CPntManager::create() {
    if (CPntManager* existing = g_manager.load()) {
        return existing;
    }
    auto* manager = new (std::nothrow) CPntManager();
    if (manager == nullptr) {
        fatalError();
    }
    // The accessor is installed before the pointer is stored, so whoever gets a manager from made
    // or getObj also finds the accessor in place.
    CPDPRObjSem::SetLockAccessor(&PointSemLockAccessor);
    g_manager.store(manager);
    return manager;
}

CPntManager* CPntManager::getObj() {
    CPntManager* manager = made();
    if (manager == nullptr) {
        fatalError();
    }
    return manager;
}

CPntManager* CPntManager::made() {
    return g_manager.load();
}

CPntManager::CPntManager() {
    // These two tables get their 20 and 30 slots up front, unlike the network port tables, which
    // IndexXrPoint sizes at first use.
    m_SeqPortSlots.SetSize(kSeqPortSlots);
    m_ModbusPortSlots.SetSize(kModbusPortSlots);
}

CPntManager::~CPntManager() {
    // The points belong to no list; the objects the manager owns go with it.
    DeleteOwned(m_PortList);
    DeleteOwned(m_GroupList);
    DeleteOwned(m_BACnetDevList);
    DeleteOwned(m_SeqPortSlots);
    DeleteOwned(m_ModbusPortSlots);
    DeleteOwned(m_AreaObjects);
}

int32_t CPntManager::RegisterPoint(CMiraPoint* point) {
    if (point == nullptr) {
        return 0;
    }
    // Identifiers are 0 or greater: a negative one has no bucket, and a
    // point that could never be found by it is not filed.
    const int32_t id = point->GetId();
    if (id < 0) {
        return 0;
    }
    // With the negative identifiers gone the remainder is 0..127: identifier 300 goes to bucket
    // 300 - 2 x 128 = 44.
    m_IdBuckets[id % kIdBuckets].Add(point);
    // try_emplace keeps the entry already there, so a second point with the same identifier is
    // found only through its bucket and the all-points list.
    m_IdIndex.try_emplace(id, point);
    FileOnList(m_AllPoints, point);
    return 1;
}

// std::as_const selects the const overload; without it this method would call itself without end.
// Casting the const away is allowed because the manager is not const here.
CPhysicalIndex* CPntManager::IndexOf(const CPntPtrArray* list) {
    return const_cast<CPhysicalIndex*>(std::as_const(*this).IndexOf(list));
}

const CPhysicalIndex* CPntManager::IndexOf(const CPntPtrArray* list) const {
    // The position in this table is the position in m_PhysicalIndex. Lists are matched by their
    // own address, so a copy of a list has no index.
    const CPntPtrArray* const indexed[kIndexedLists] = {
        &m_CoreDiList,    &m_CoreAiList, &m_NLightList, &m_XrOuterList,
        &m_VirtualPiList, &m_XrList,     &m_AllPoints};
    for (int k = 0; k < kIndexedLists; ++k) {
        if (list == indexed[k]) {
            return &m_PhysicalIndex[k];
        }
    }
    return nullptr;
}

int32_t CPntManager::FileOnList(CPntPtrArray& list, CMiraPoint* point) {
    const int32_t at = list.Add(point);
    // The indexes are touched only after the list took the point; otherwise they would hold a
    // point that the list lacks.
    if (at >= 0) {
        if (CPhysicalIndex* index = IndexOf(&list)) {
            index->Add(point, point->GetPhysicalInfo());
        }
        IndexAddresses(list, point, true);
    }
    return at;
}

const CPointKeyIndex* CPntManager::VistraIndexOf(const CPntPtrArray* list) const {
    return list == &m_XrList          ? &m_VistraIndex[0]
           : list == &m_XrOuterList   ? &m_VistraIndex[1]
           : list == &m_VirtualPiList ? &m_VistraIndex[2]
                                      : nullptr;
}

const CPointKeyIndex* CPntManager::IfAddrIndexOf(const CPntPtrArray* list) const {
    return list == &m_XrList      ? &m_IfAddrIndex[0]
           : list == &m_RS485List ? &m_IfAddrIndex[1]
                                  : nullptr;
}

CPointKeyIndex::Key CPntManager::VistraKey(int32_t type, int32_t mira_no, int32_t port_no,
                                           int32_t address) {
    // The order differs from the physical key, which starts with the unit and holds the port type.
    // The point type leads here, so points of different types at one address stay apart.
    return {type, mira_no, port_no, address};
}

CPointKeyIndex::Key CPntManager::IfAddrKey(int32_t type, int32_t if_addr) {
    return {type, if_addr, 0, 0};
}

void CPntManager::IndexAddresses(const CPntPtrArray& list, CMiraPoint* point, bool add) {
    // Filing and removal share the key building below, so a point is taken off under the key it
    // was filed with, provided its type and addresses have not changed in between.
    auto file = [point, add](const CPointKeyIndex* index, const CPointKeyIndex::Key& key) {
        auto* own = const_cast<CPointKeyIndex*>(index);  // the manager's own member
        if (add) {
            own->Add(point, key);
        } else {
            own->RemoveLast(key);
        }
    };
    if (const CPointKeyIndex* index = VistraIndexOf(&list)) {
        const CPhysicalInfo info = point->GetPhysicalInfo();
        file(index, VistraKey(point->GetType(), info.m_nMiraNo, info.m_nPortNo,
                              point->GetVistraAddress()));
    }
    // m_XrList has both kinds of index, so its points pass through both blocks. On the RS485 list
    // the type is replaced by 0: interface address 305 gets the key {0, 305, 0, 0}.
    if (const CPointKeyIndex* index = IfAddrIndexOf(&list)) {
        // The network list is searched for its units, the RS485 list for any.
        file(index, IfAddrKey(&list == &m_XrList ? point->GetType() : 0, point->GetIfAddr()));
    }
}

// Only the last point can be taken off, because an index keeps just the first point and a count
// per key. The index entries go first, while the list can still supply the point whose fields form
// the keys.
void CPntManager::UnfileLast(CPntPtrArray& list) {
    const int32_t last = list.GetSize() - 1;
    if (last < 0) {
        return;
    }
    if (CPhysicalIndex* index = IndexOf(&list)) {
        if (CMiraPoint* point = PointAt(list, last)) {
            index->RemoveLast(point->GetPhysicalInfo());
        }
    }
    if (CMiraPoint* point = PointAt(list, last)) {
        IndexAddresses(list, point, false);
    }
    list.RemoveAt(last);
}

int32_t CPntManager::IndexXrPoint(CMiraPoint* point) {
    if (point == nullptr) {
        return 0;
    }
    const CPhysicalInfo info = point->GetPhysicalInfo();
    // Returns 0 only for a null point or another port type. A point of another unit, or with a
    // port outside 0..7, still gives 1 although nothing is stored.
    if (info.m_nPortType != 4) {
        return 0;
    }
    // The port range is tested before the number is used as a subscript of m_XrIndex.
    if (info.m_nMiraNo == GetMyZorNo() && info.m_nPortNo >= 0 && info.m_nPortNo < kXrPorts) {
        // An address outside 0..127 is reported by the array; nothing is stored.
        CPntPtrArray& port = m_XrIndex[info.m_nPortNo];
        if (port.GetSize() == 0) {
            port.SetSize(kXrAddresses);
        }
        port.SetAt(info.m_nConcentAddr, point);
    }
    return 1;
}

int32_t CPntManager::GetManagerValue(int32_t index) const {
    return (index == 0 || index == 1) ? m_nManagerValues[index] : 0;
}

void CPntManager::SetManagerValues(int32_t first, int32_t second) {
    m_nManagerValues[0] = first;
    m_nManagerValues[1] = second;
}

int32_t CPntManager::GetLoadResult(int32_t unit) const {
    return (unit >= 0 && unit < kLoadUnits) ? m_nLoadResults[unit] : 0;
}

void CPntManager::SetLoadResult(int32_t unit, int32_t result) {
    if (unit >= 0 && unit < kLoadUnits) {
        m_nLoadResults[unit] = result;
    }
}

int32_t CPntManager::NextAreaId() {
    CUtlSemaphore guard(this);
    // Tested before the increment, which would overflow a signed integer. The last identifier
    // handed out is therefore 2,147,483,646.
    if (m_nNextAreaId == INT32_MAX) {
        fatalError();
    }
    return m_nNextAreaId++;
}

CFrmAbstTask* GetErrorReportTask() {
    // No return statement is needed, since the function is declared noreturn; that holds only as
    // long as fatalError does not come back.
    fatalError();
}
