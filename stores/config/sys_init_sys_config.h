// The system configuration "/sysConfig.xml": the system type and this
// unit's number ("zor-no", 0 being the main unit), both inside "system".
#pragma once

#include <cstdint>

#include "stores/config/config_reader.h"

class CSysInitSysConfig final : public CSysInitReader {
public:
    // System type 5, unit number 0, unit count 1, then "/sysConfig.xml".
    CSysInitSysConfig();
    ~CSysInitSysConfig() override = default;

    int32_t GetSystemType() const { return m_nSystemType; }
    int32_t GetZorNo() const { return m_nZorNo; }
    // The unit count that the system configuration sets from the Xr
    // configuration; nothing reads it.
    int32_t GetUnitCount() const { return m_nUnitCount; }
    void SetUnitCount(int32_t count) { m_nUnitCount = count; }

    void StartElement(const CBasicStr<char>& name, CSaxAttributes* attributes) override;
    void Characters(const CBasicStr<char>& text, int32_t start, int32_t length) override;
    void EndElement(const CBasicStr<char>& name) override;

private:
    enum class Key { kNone, kSystemType, kZorNo };

    void ClearParseState() override;

    int32_t m_nSystemType = 5;
    int32_t m_nZorNo = 0;
    int32_t m_nUnitCount = 1;
    Key m_Key = Key::kNone;
    bool m_bInRoot = false;
};
