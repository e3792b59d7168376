// CPntManager: the singleton registry of the point model.  Every loaded
// point registers through AddPoint with the add rule of its kind, which
// checks it (type, inner type, duplicate identifier, physical address, bus or
// interface address) and files it by identifier, in the list of its kind
// and, for the network kinds, in the port/address index.  The manager also
// keeps the ports, groups, areas, BACnet devices and the sequencer and
// Modbus port slots, and answers the lookups of the rest of the system.
//
// Registration and lookups take no manager lock: the model is complete
// before the export's worker thread starts and is only read afterwards.
// Lists refer to points without owning them; points live for the process.
#pragma once

#include <cstdint>
#include <map>
#include <unordered_map>

#include "foundation/containers/pnt_ptr_array.h"
#include "foundation/containers/ptr_array.h"
#include "foundation/framework/frm_lock.h"
#include "points/core/add_rule.h"
#include "points/core/mdl_abst.h"
#include "points/core/physical_index.h"
#include "points/core/physical_info.h"

class CLongArray;
class CMiraCtrlArea;
class CMiraPoint;
class CMdlBACnetDev;
class CUtlName;
class CUtlFFSStream;

inline constexpr int32_t kIdBuckets = 128;
inline constexpr int32_t kXrPorts = 8;
inline constexpr int32_t kXrAddresses = 128;
inline constexpr int32_t kShowcaseSlotsPerPort = 93;
inline constexpr int32_t kSeqPortSlots = 20;
inline constexpr int32_t kModbusPortSlots = 30;
inline constexpr int32_t kAreaObjects = 662;
inline constexpr int32_t kLoadUnits = 6;
inline constexpr int32_t kLineBufferSize = 1024;
inline constexpr int32_t kFirstUserAreaId = 101;
// The stored point model (compressed, with ".gz" on the host).
inline constexpr char kManagerDataPath[] = "/FLASH/ManagerData.mpd";

class CPntManager : public CMdlAbst {
public:
    // Makes the manager on the first call (and installs the point base's
    // lock accessor for CPDPRObjSem); later calls return the same one.
    static CPntManager* create();
    // The manager; the process ends through fatalError before create.
    static CPntManager* getObj();
    // The manager made by create, or null before.
    static CPntManager* made();

    // Separate instances are for tests; the system uses the singleton.
    CPntManager();
    ~CPntManager() override;
    CPntManager(const CPntManager&) = delete;
    CPntManager& operator=(const CPntManager&) = delete;

    // ---- Registration: 1 when the point was filed, 0 otherwise ----

    // Appends the point to its identifier bucket and the all-points list.
    int32_t RegisterPoint(CMiraPoint* point);
    // Port-type 4 only: enters a point of this unit at [port-no][address].
    int32_t IndexXrPoint(CMiraPoint* point);

    // Checks the point by its kind's add rule and files it as the rule says
    // (points/core/add_rule.h); 1 when filed.
    int32_t AddPoint(CMiraPoint* point, const AddRule& rule);

    // ---- Lookups: null when nothing matches ----

    CMiraPoint* FindPointById(int32_t id);
    CMiraPoint* FindPointByPhysical(const CPhysicalInfo& info);
    CMiraPoint* FindXrUnitById(int32_t id);
    CMiraPoint* FindXrOuterById(int32_t id);
    CMiraPoint* FindVirtualPiById(int32_t id);
    CMiraPoint* FindXrUnitByVistraAddress(int32_t mira_no, int32_t port_no, int32_t address);
    CMiraPoint* FindXrOuterByVistraAddress(int32_t mira_no, int32_t port_no, int32_t address);
    CMiraPoint* FindVirtualPiByVistraAddress(int32_t mira_no, int32_t port_no, int32_t address);
    // The if-addr sought is unit x 100 + address.
    CMiraPoint* FindPointByIfAddr(int32_t unit, int32_t address);
    // Replaces the list's content by the points of the type in list order
    // (0: every point; 13, 14 and types outside 0..34: none).
    void GetPointsByType(int32_t type, CPntPtrArray& list);

    // The BACnet device whose object identifier is 0x2000000 + (instance &
    // 0x3FFFFF), and the removal after loading of devices without points.
    // Defined with the BACnet devices.
    CMdlBACnetDev* FindBACnetDevice(int32_t instance);
    void RemoveUnusedBACnetDev();

    // ---- Areas, under the area lock (the area lock before the manager's) ----
    // Defined with the areas (CMiraCtrlArea), which keep their objects in
    // m_AreaObjects and m_AreaMap.

    CMiraCtrlArea* FindArea(int32_t id);
    void CollectAreaPnts(int32_t id, CLongArray& list, int32_t depth);
    bool GetAreaName(int32_t id, CUtlName& name);
    // The identifier of the new area, -1 when it cannot be made.
    int32_t CreateArea(int32_t id, const char16_t* name);
    void EnsureTopArea();
    // The first area object whose valid flag is clear, null when all are in use.
    CMiraCtrlArea* FindFreeArea();
    // Resets every area object and empties the area map.
    void ResetAreas();

    // The next user area identifier (under the manager's own lock); past
    // 2,147,483,647 the process ends through fatalError.
    int32_t NextAreaId();

    // ---- Model reset, default model, emergency stops ----

    // Deletes the ports, groups and points and empties every table; resets
    // the area objects.
    void Clear();
    // The top area, area 1, eight network ports {0, n, 0, 1} and thirty
    // Modbus ports {0, n, 12}.
    void MakeDefaultModel();

    // The makers of the default model's ports, installed by the port kinds
    // (the network ports are built above the point model core); without one
    // that kind of port is not made.
    using XrPortMaker = CMdlAbst* (*)(int32_t unit, int32_t port_no, int32_t spare,
                                      int32_t comm_off);
    using ModbusPortMaker = CMdlAbst* (*)(int32_t first, int32_t port_no, int32_t third);
    static void SetDefaultPortMakers(XrPortMaker xr_port, ModbusPortMaker modbus_port);

    // ---- Loading ManagerData.mpd (defined with the loader) ----

    // The start of the point model: the load, the clean-up of BACnet
    // devices without points, the error history store (system type 1) and
    // the optimised-start records (main unit); 1.  A rejected file ends the
    // process through the restart request.
    int32_t PowerUp();
    // True when the model stands (loaded, defaulted or empty), false when
    // the file was rejected.
    bool LoadManagerData();
    // The block loaders and the point factory: 0 or the result code.
    int32_t LoadManagerInfo(CUtlFFSStream& stream);
    int32_t LoadBlockPort(CUtlFFSStream& stream);
    int32_t LoadBlockBACnetDev(CUtlFFSStream& stream);
    int32_t LoadBlockPnt(CUtlFFSStream& stream);
    int32_t LoadPnt(CUtlFFSStream& stream);
    int32_t LoadBlockGrp(CUtlFFSStream& stream);
    int32_t LoadBlockSeqPort(CUtlFFSStream& stream);
    int32_t LoadBlockArea(CUtlFFSStream& stream);
    void LoadOptStartup();
    // The next user area identifier as the "Manager" block stores it.
    void SetNextAreaId(int32_t id) { m_nNextAreaId = id; }

    // ---- Access for the loader and the area, group and port code ----

    int32_t GetState() const { return m_nState; }
    void SetState(int32_t state) { m_nState = state; }
    char* GetLineBuffer() { return m_szLine; }
    CFrmLock* GetGroupLock() { return &m_GroupLock; }
    CFrmLock* GetAreaLock() { return &m_AreaLock; }
    CFrmLock* GetLoadLock() { return &m_LoadLock; }
    // Owned lists and slots: every element is a CMdlAbst pointer (stored as
    // such, AsEntry), deleted through it.
    CObjPtrArray& GetGroupList() { return m_GroupList; }
    CObjPtrArray& GetPortList() { return m_PortList; }
    CObjPtrArray& GetBACnetDevList() { return m_BACnetDevList; }
    static void* AsEntry(CMdlAbst* object) { return object; }
    CPntPtrArray& GetSeqPortSlots() { return m_SeqPortSlots; }
    CPntPtrArray& GetModbusPortSlots() { return m_ModbusPortSlots; }
    int32_t& SeqPortCount() { return m_nSeqPortCount; }
    int32_t& ModbusPortCount() { return m_nModbusPortCount; }
    int32_t GetManagerValue(int32_t index) const;
    void SetManagerValues(int32_t first, int32_t second);
    int32_t GetNextAreaIdValue() const { return m_nNextAreaId; }
    void SetNextAreaIdValue(int32_t id) { m_nNextAreaId = id; }
    int32_t GetPeriodic() const { return m_nPeriodic; }
    void SetPeriodic(int32_t periodic) { m_nPeriodic = periodic; }
    // The load result of a unit 0..5; another unit reads 0 and stores nothing.
    int32_t GetLoadResult(int32_t unit) const;
    void SetLoadResult(int32_t unit, int32_t result);

    // The area objects (CMiraCtrlArea, owned: the area code makes each at
    // its first use, the slots up to it as it goes, at most kAreaObjects,
    // and the manager deletes them) and the map from area identifier to
    // area object; both guarded by the area lock.
    CUtlPtrArray<CMdlAbst>& GetAreaObjects() { return m_AreaObjects; }
    std::map<int32_t, CMiraCtrlArea*>& GetAreaMap() { return m_AreaMap; }

    // Every registered point in registration order.
    const CPntPtrArray& GetAllPoints() const { return m_AllPoints; }

private:
    // The checks and filing steps of the add rules.
    struct Registration;
    friend struct Registration;
    // The list a rule names, null for none.
    CPntPtrArray* ListOf(PointList list);
    // The showcase slot of an address, -1 when it is not valid.
    static int32_t ShowcaseSlot(const CPhysicalInfo& info);
    int32_t FileShowcase(CMiraPoint* point);
    static CMiraPoint* PointAt(const CPntPtrArray& list, int32_t index);
    // The unit entered at the address of the port (0 .. kXrPorts - 1), null
    // when none, also on a port whose slots are not made yet; an address
    // outside 0..127 is reported by the array and gives null.
    CMiraPoint* XrUnitAt(int32_t port_no, int32_t address) const;
    // The first point of the list at the address: through the list's index
    // where it has one, else by walking it.
    CMiraPoint* FirstAtPhysical(const CPntPtrArray& list, const CPhysicalInfo& info) const;
    static CMiraPoint* WalkAtPhysical(const CPntPtrArray& list, const CPhysicalInfo& info);
    // The address index kept for a list, null for a list without one.
    CPhysicalIndex* IndexOf(const CPntPtrArray* list);
    const CPhysicalIndex* IndexOf(const CPntPtrArray* list) const;
    // Appends the point to the list and its index; the list's Add result.
    int32_t FileOnList(CPntPtrArray& list, CMiraPoint* point);
    // Takes the list's last point off the list and its index.
    void UnfileLast(CPntPtrArray& list);
    CMiraPoint* FirstAtVistra(const CPntPtrArray& list, int32_t type, int32_t mira_no,
                              int32_t port_no, int32_t address) const;
    // The Vistra-address and interface-address indexes of the lists searched
    // by those addresses, null for the other lists; the keys a point is
    // filed under in them (the interface address typed on the network list).
    const CPointKeyIndex* VistraIndexOf(const CPntPtrArray* list) const;
    const CPointKeyIndex* IfAddrIndexOf(const CPntPtrArray* list) const;
    static CPointKeyIndex::Key VistraKey(int32_t type, int32_t mira_no, int32_t port_no,
                                         int32_t address);
    static CPointKeyIndex::Key IfAddrKey(int32_t type, int32_t if_addr);
    // Files the point in (add) or takes it off (the list's last) the
    // address indexes of the list.
    void IndexAddresses(const CPntPtrArray& list, CMiraPoint* point, bool add);
    static void AppendOfType(const CPntPtrArray& from, int32_t type, CPntPtrArray& to);
    // Deletes the CMdlAbst objects of an owned list and nulls their slots.
    // Defined here: the manager's files each use it on their own lists.
    template <class Array>
    static void DeleteOwned(Array& list) {
        for (int32_t k = 0; k < list.GetSize(); ++k) {
            delete static_cast<CMdlAbst*>(list.GetAt(k));
            list.SetAt(k, nullptr);
        }
    }

    int32_t m_nState = 0;
    char m_szLine[kLineBufferSize] = {};
    CObjPtrArray m_GroupList;
    CFrmLock m_GroupLock;
    CUtlPtrArray<CMdlAbst> m_AreaObjects;
    CFrmLock m_AreaLock;
    std::map<int32_t, CMiraCtrlArea*> m_AreaMap;
    CObjPtrArray m_PortList;
    CPntPtrArray m_CoreDiList;
    CPntPtrArray m_CoreAiList;
    CPntPtrArray m_XrList;
    // This unit's network units by [port-no][address]; a port's 128 slots
    // are made when its first unit is entered (see XrUnitAt).
    CPntPtrArray m_XrIndex[kXrPorts];
    CPntPtrArray m_XrOuterList;
    CPntPtrArray m_NLightList;
    CPntPtrArray m_RS485List;
    CPntPtrArray m_PAiList;
    CPntPtrArray m_ShowcaseSlots;
    CPntPtrArray m_SeqList;
    CPntPtrArray m_SeqPortSlots;
    int32_t m_nSeqPortCount = 0;
    CPntPtrArray m_VirtualPiList;
    CPntPtrArray m_PDiList;
    CPntPtrArray m_WagoList;
    CPntPtrArray m_ModbusPortSlots;
    int32_t m_nModbusPortCount = 0;
    CObjPtrArray m_BACnetDevList;
    CPntPtrArray m_BACnetList;
    CPntPtrArray m_IdBuckets[kIdBuckets];
    // The first point registered with each identifier (the buckets keep
    // every one, in registration order).
    std::unordered_map<int32_t, CMiraPoint*> m_IdIndex;
    CPntPtrArray m_AllPoints;
    // Address indexes of the lists searched by address, in the order of
    // kIndexedLists.
    static constexpr int kIndexedLists = 7;
    CPhysicalIndex m_PhysicalIndex[kIndexedLists];
    CPointKeyIndex m_VistraIndex[3];  // m_XrList, m_XrOuterList, m_VirtualPiList
    CPointKeyIndex m_IfAddrIndex[2];  // m_XrList, m_RS485List
    int32_t m_nManagerValues[2] = {1, 1};
    int32_t m_nNextAreaId = kFirstUserAreaId;
    int32_t m_nPeriodic = 1;
    CFrmLock m_LoadLock;
    int32_t m_nLoadResults[kLoadUnits] = {};
};

// The emergency-stop programs' view of the points.
// Whether a point may take part in emergency stop n.
bool IsEmgStopTargetType(CMiraPoint* point, int32_t n);
// For every admitted point of the all-points list: SetEmgStopActive (n, on).
void ApplyEmgStopToPoints(int32_t n, int32_t on);
// For every admitted point of the all-points list: SetEmgStopTarget (n, on).
void SetEmgStopTargetOnPoints(int32_t n, int32_t on);

// The error-report task; this system has none, so a call ends the process
// through fatalError.
class CFrmAbstTask;
[[noreturn]] CFrmAbstTask* GetErrorReportTask();
