/*
 * Walks the point manager's port list in order and returns the first network port whose number and
 * unit both match.
 */
#include "points/network/port/xr_port_find.h"

#include "points/core/pnt_manager.h"
#include "points/network/port/xr_port.h"

CXrPort* FindXrPort(int32_t unit, int32_t port_no) {
    CObjPtrArray& ports = CPntManager::getObj()->GetPortList();
    for (int32_t i = 0; i < ports.GetSize(); ++i) {
        // Ports of other classes in the list give null here and are passed over.
        auto* port = dynamic_cast<CXrPort*>(static_cast<CMdlAbst*>(ports.GetAt(i)));
        if (port != nullptr && port->GetPortNo() == port_no && port->GetMiraNo() == unit) {
            return port;
        }
    }
    return nullptr;
}
