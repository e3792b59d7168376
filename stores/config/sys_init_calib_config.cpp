/*
 * Reads six calibration numbers from XML and keeps them as a complete set or not at all. The
 * callbacks go down from "calib" (level 1) to "calib-param" (level 2), store each number under its
 * key and mark it in m_Given, which the constructor checks once the load is over.
 */
#include "stores/config/sys_init_calib_config.h"

#include "stores/config/config_value.h"

namespace {

struct ParamName {
    const char* name;
};
constexpr ParamName kParams[SysInitCalibParams_t::kCount] = {
    {"param-a"}, {"param-b"}, {"param-c"}, {"param-d"}, {"param-e"}, {"param-f"},
};

}  // namespace

CSysInitCalibConfig::CSysInitCalibConfig() {
    (void)Load("/calibConfig.xml");  // without the file (or with a broken one) the defaults stand
    // One gap resets the whole set: with param-a to param-e read and param-f absent, the five
    // numbers read go back to 0 as well.
    for (bool given : m_Given) {
        if (!given) {
            m_Params = SysInitCalibParams_t();
            break;
        }
    }
    m_bValid = true;
}

void CSysInitCalibConfig::ClearParseState() {
    m_bInParameters = false;
    m_nKey = -1;
    m_nLevel = 0;
}

void CSysInitCalibConfig::StartElement(const CBasicStr<char>& name, CSaxAttributes* attributes) {
    (void)attributes;
    if (m_nLevel == 0) {
        if (ConfigNameIs(name, "calib")) {
            m_nLevel = 1;
        }
    } else if (m_nLevel == 1) {
        if (ConfigNameIs(name, "calib-param")) {
            m_bInParameters = true;
            m_nLevel = 2;
        }
    } else if (m_bInParameters) {
        m_nKey = ConfigFindName(name, kParams);
    }
}

void CSysInitCalibConfig::Characters(const CBasicStr<char>& text, int32_t start, int32_t length) {
    if (!m_bInParameters || m_nKey < 0 || m_nKey >= SysInitCalibParams_t::kCount) {
        return;
    }
    m_Params.param[m_nKey] = ConfigReal(ConfigValueText(text, start, length));
    m_Given[m_nKey] = true;
}

void CSysInitCalibConfig::EndElement(const CBasicStr<char>& name) {
    if (m_nLevel == 1) {
        // The flag outlasts the end of "calib-param" until the next closing tag, but m_nKey is
        // already -1 by then, so Characters stores nothing in between.
        m_bInParameters = false;
        if (ConfigNameIs(name, "calib")) {
            m_nLevel = 0;
        }
    } else if (m_nLevel == 2) {
        m_nKey = -1;
        if (ConfigNameIs(name, "calib-param")) {
            m_nLevel = 1;
        }
    }
}
