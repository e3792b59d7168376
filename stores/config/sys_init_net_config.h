// The network configuration "/netConfig.xml": the addresses of each unit
// (inside a unit element, or directly inside "network" for unit 0), the
// DHCP flag and the controller name.  Its construction also makes the
// network login list.  Nothing in this system reads these values.
#pragma once

#include <cstdint>

#include "stores/config/config_reader.h"
#include "stores/config/config_value.h"

enum class NetConfigField : int32_t {
    kIpAddr,
    kSubnetMask,
    kDefaultGateway,
    kHostName,
    kPriDnsSvr,
    kSecDnsSvr,
};
inline constexpr int32_t kNetConfigFieldCount = 6;

class CSysInitNetConfig final : public CSysInitReader {
public:
    // The widest field: 63 characters kept in 65 bytes.
    static constexpr int32_t kFieldRoom = 65;

    // The controller name, the network login list, the defaults, then
    // "/netConfig.xml".
    CSysInitNetConfig();
    ~CSysInitNetConfig() override = default;

    // The text of a unit's field; "" for a unit outside 0..5 or another field.
    const char* GetField(int32_t unit, NetConfigField field) const;
    bool IsDoDhcp() const { return m_bDoDhcp; }
    const CBasicStr<char16_t>& GetControllerName() const { return m_ControllerName; }

    // A reserved word, -1 until the system configuration sets it.
    int32_t GetReserved() const { return m_nReserved; }
    void SetReserved(int32_t value) { m_nReserved = value; }

    void StartElement(const CBasicStr<char>& name, CSaxAttributes* attributes) override;
    void Characters(const CBasicStr<char>& text, int32_t start, int32_t length) override;
    void EndElement(const CBasicStr<char>& name) override;

private:
    // The six address fields are keys 0..5 (as NetConfigField).
    enum Key : int32_t { kNoKey = -1, kDoDhcp = kNetConfigFieldCount, kControllerName };

    struct UnitRecord {
        char text[kNetConfigFieldCount][kFieldRoom];
    };

    void ClearParseState() override;
    void SetDefaults();

    UnitRecord m_Units[kConfigUnitCount] = {};
    bool m_bDoDhcp = false;
    CBasicStr<char16_t> m_ControllerName;
    int32_t m_nReserved = -1;

    int32_t m_nKey = kNoKey;
    int32_t m_nLevel = 0;
    int32_t m_nCurrentUnit = 0;
    int32_t m_nUnitCount = 0;
};
