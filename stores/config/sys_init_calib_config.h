// The calibration configuration "/calibConfig.xml": six values param-a ..
// param-f inside "calib-param".  Unless the file gives all six, all six are
// 0; the calibration counts as valid either way.
#pragma once

#include <cstdint>

#include "stores/config/config_reader.h"

struct SysInitCalibParams_t {
    static constexpr int32_t kCount = 6;
    double param[kCount] = {};
};

class CSysInitCalibConfig final : public CSysInitReader {
public:
    // Reads "/calibConfig.xml" and keeps its values only when all six came.
    CSysInitCalibConfig();
    ~CSysInitCalibConfig() override = default;

    const SysInitCalibParams_t& GetParams() const { return m_Params; }
    bool IsValid() const { return m_bValid; }

    void StartElement(const CBasicStr<char>& name, CSaxAttributes* attributes) override;
    void Characters(const CBasicStr<char>& text, int32_t start, int32_t length) override;
    void EndElement(const CBasicStr<char>& name) override;

private:
    void ClearParseState() override;

    SysInitCalibParams_t m_Params;
    bool m_bValid = false;
    bool m_Given[SysInitCalibParams_t::kCount] = {};

    bool m_bInParameters = false;
    int32_t m_nKey = -1;  // the value 0..5 whose element is open
    int32_t m_nLevel = 0;
};
