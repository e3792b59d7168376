// The BACnet configuration "/BACnetConfig.xml": the device instance, the
// transaction timing, the clock adjustment time and the write priority,
// inside "BACnet", beside fixed network values that no element sets.
// Nothing in this system reads them.
#pragma once

#include <cstdint>

#include "stores/config/config_reader.h"

class CSysInitBACnetConfig final : public CSysInitReader {
public:
    // The defaults, then "/BACnetConfig.xml".
    CSysInitBACnetConfig();
    ~CSysInitBACnetConfig() override = default;

    int32_t GetInstanceNumber() const { return m_nInstanceNumber; }
    int32_t GetTsmTimeout() const { return m_nTsmTimeout; }
    int32_t GetTsmRetryNumber() const { return m_nTsmRetryNumber; }
    int32_t GetSegmentTimeout() const { return m_nSegmentTimeout; }
    const CBasicStr<char>& GetAdjustTime() const { return m_AdjustTime; }
    int32_t GetWpPriority() const { return m_nWpPriority; }
    int32_t GetUdpPort() const { return m_nUdpPort; }
    uint32_t GetIpAddress() const { return m_nIpAddress; }

    void StartElement(const CBasicStr<char>& name, CSaxAttributes* attributes) override;
    void Characters(const CBasicStr<char>& text, int32_t start, int32_t length) override;
    void EndElement(const CBasicStr<char>& name) override;

private:
    void ClearParseState() override;
    void SetDefaults();

    int32_t m_nInstanceNumber = 0;
    int32_t m_nTsmTimeout = 0;
    int32_t m_nTsmRetryNumber = 0;
    int32_t m_nSegmentTimeout = 0;
    CBasicStr<char> m_AdjustTime;
    int32_t m_nWpPriority = 0;
    // Fixed values: the data link, the network number, the local UDP port,
    // the address mode, the IPv4 address (first number in the highest byte)
    // and the broadcast UDP port.
    int32_t m_nDataLink = 0;
    int32_t m_nNetworkNumber = 0;
    int32_t m_nUdpPort = 0;
    int32_t m_nAddressMode = 0;
    uint32_t m_nIpAddress = 0;
    int32_t m_nBroadcastPort = 0;

    int32_t m_nKey = -1;
    int32_t m_nLevel = 0;
};
