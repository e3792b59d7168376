// The Xr configuration "/xrConfig.xml": the network ports of each unit, in
// the order of their "port" elements inside a unit element ("zor" and the
// unit number), or directly inside "xr" for the unit named last.
#pragma once

#include <cstdint>

#include "stores/config/config_reader.h"
#include "stores/config/config_value.h"

struct XrPortRecord_t {
    uint8_t valid = 0;
    int32_t type = 3;
    uint8_t address = 15;
    int32_t indoor_num = 64;
    int32_t porttype = 0;
};

class CSysInitXrConfig final : public CSysInitReader {
public:
    static constexpr int32_t kPortCount = 8;

    // The defaults, then "/xrConfig.xml".
    CSysInitXrConfig();
    ~CSysInitXrConfig() override = default;

    // The highest unit number 0..5 named by a unit element, plus 1; 0 when
    // the file names no unit.
    int32_t GetUnitCount() const { return m_nUnitCount; }
    bool IsForceStopMode() const { return m_bForceStopMode; }

    // The port lookups: with a unit count of 0 every unit number reads
    // unit 0; otherwise a unit outside 0 .. count - 1, like a port outside
    // 0..7, is not configured and has the address -1 and the port type -1.
    bool IsPortConfigured(int32_t unit, int32_t port) const;
    int32_t GetPortAddress(int32_t unit, int32_t port) const;
    int32_t GetPortType(int32_t unit, int32_t port) const;

    // The stored record of unit 0..5, port 0..7; null for any other.
    const XrPortRecord_t* GetRecord(int32_t unit, int32_t port) const;

    void StartElement(const CBasicStr<char>& name, CSaxAttributes* attributes) override;
    void Characters(const CBasicStr<char>& text, int32_t start, int32_t length) override;
    void EndElement(const CBasicStr<char>& name) override;

private:
    enum class Field { kNone, kType, kAddress, kIndoorNum, kPortType };

    void ClearParseState() override;
    // The record that a lookup answers from, or null.
    const XrPortRecord_t* Lookup(int32_t unit, int32_t port) const;
    void NextPort();

    XrPortRecord_t m_Ports[kConfigUnitCount][kPortCount];
    bool m_bForceStopMode = true;
    int32_t m_nUnitCount = 0;

    bool m_bForceStopKey = false;
    Field m_Field = Field::kNone;
    int32_t m_nLevel = 0;
    int32_t m_nPortIndex = 0;
    int32_t m_nCurrentUnit = 0;
};
