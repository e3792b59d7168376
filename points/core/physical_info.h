// The physical address of a point: the unit that serves it, the kind of its
// port, the port number and the address on that port.  The duplicate checks
// of the point manager and the lookups by address compare all four fields.
#pragma once

#include <cstdint>

class CPhysicalInfo {
public:
    CPhysicalInfo() = default;
    CPhysicalInfo(int32_t mira_no, int32_t port_type, int32_t port_no, int32_t concent_addr)
        : m_nMiraNo(mira_no),
          m_nPortType(port_type),
          m_nPortNo(port_no),
          m_nConcentAddr(concent_addr) {}

    int32_t GetMiraNo() const { return m_nMiraNo; }
    int32_t GetPortType() const { return m_nPortType; }
    int32_t GetPortNo() const { return m_nPortNo; }
    int32_t GetConcentAddr() const { return m_nConcentAddr; }

    // Equal when all four fields match.
    bool operator==(const CPhysicalInfo&) const = default;

    int32_t m_nMiraNo = 0;       // unit number of the serving controller, 0 the main unit
    int32_t m_nPortType = 0;     // physical kind of the port
    int32_t m_nPortNo = 0;       // port number
    int32_t m_nConcentAddr = 0;  // address on the port
};
