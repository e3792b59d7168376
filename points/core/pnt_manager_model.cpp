// Reset of the point model and the default model that stands in for a
// missing ManagerData.mpd.
#include <atomic>

#include "foundation/framework/semaphore.h"
#include "points/core/mira_point.h"
#include "points/core/pnt_manager.h"

namespace {

constexpr int32_t kDefaultXrPorts = 8;
constexpr int32_t kDefaultModbusThird = 12;

// Shared by every manager of the process and null until set. Being atomic, each can be replaced
// while another thread reads it.
std::atomic<CPntManager::XrPortMaker> g_xr_port_maker{nullptr};
std::atomic<CPntManager::ModbusPortMaker> g_modbus_port_maker{nullptr};

}  // namespace

void CPntManager::SetDefaultPortMakers(XrPortMaker xr_port, ModbusPortMaker modbus_port) {
    // Two separate stores: a reader in between can meet the new first maker together with the old
    // second one.
    g_xr_port_maker.store(xr_port);
    g_modbus_port_maker.store(modbus_port);
}

// Deletes what the model owns, then empties the tables that merely point to it. The manager can be
// filled again afterwards.
void CPntManager::Clear() {
    DeleteOwned(m_PortList);
    m_PortList.RemoveAll();
    {
        // Groups and areas are reset in scopes of their own, so this method does not hold both
        // locks at once.
        CUtlSemaphore guard(&m_GroupLock);
        DeleteOwned(m_GroupList);
        m_GroupList.RemoveAll();
    }
    {
        CUtlSemaphore guard(&m_AreaLock);
        ResetAreas();
    }
    // Every registered point is in the all-points list once: each is deleted
    // once, and no table keeps a pointer to it.
    for (int32_t k = 0; k < m_AllPoints.GetSize(); ++k) {
        delete PointAt(m_AllPoints, k);
    }
    for (CPntPtrArray* list :
         {&m_CoreDiList, &m_CoreAiList, &m_XrList, &m_XrOuterList, &m_NLightList, &m_RS485List,
          &m_PAiList, &m_ShowcaseSlots, &m_SeqList, &m_VirtualPiList, &m_PDiList, &m_WagoList,
          &m_BACnetList, &m_AllPoints}) {
        list->RemoveAll();
    }
    for (CPntPtrArray& bucket : m_IdBuckets) {
        bucket.RemoveAll();
    }
    m_IdIndex.clear();
    for (CPhysicalIndex& index : m_PhysicalIndex) {
        index.Clear();
    }
    for (CPointKeyIndex& index : m_VistraIndex) {
        index.Clear();
    }
    for (CPointKeyIndex& index : m_IfAddrIndex) {
        index.Clear();
    }
    for (CPntPtrArray& port : m_XrIndex) {
        // The slots are set to null and the array keeps its size, unlike the lists above.
        for (int32_t addr = 0; addr < port.GetSize(); ++addr) {
            port.SetAt(addr, nullptr);
        }
    }
}

void CPntManager::MakeDefaultModel() {
    {
        CUtlSemaphore guard(&m_AreaLock);
        // The top area comes first, as area 1 becomes its member. The test for area 1 keeps a
        // second call from creating it twice.
        EnsureTopArea();
        if (FindArea(1) == nullptr) {
            CreateArea(1, u"");
        }
    }
    // Loaded once, so the pointer tested is the one called. Without a maker the ports are left
    // out, and a null answer skips just that port.
    if (XrPortMaker make_xr_port = g_xr_port_maker.load()) {
        for (int32_t n = 0; n < kDefaultXrPorts; ++n) {
            if (CMdlAbst* port = make_xr_port(0, n, 0, 1)) {
                m_PortList.Add(AsEntry(port));
            }
        }
    }
    if (ModbusPortMaker make_modbus_port = g_modbus_port_maker.load()) {
        for (int32_t n = 0; n < kModbusPortSlots; ++n) {
            if (CMdlAbst* port = make_modbus_port(0, n, kDefaultModbusThird)) {
                // The slot owns its port, so the previous one is deleted before it is replaced;
                // for an empty slot the delete does nothing.
                delete static_cast<CMdlAbst*>(m_ModbusPortSlots.GetAt(n));
                m_ModbusPortSlots.SetAt(n, AsEntry(port));
                ++m_nModbusPortCount;
            }
        }
    }
}
