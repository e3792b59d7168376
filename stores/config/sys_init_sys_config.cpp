/*
 * Reads two numbers, the system type and the unit number, from XML over the member defaults.
 * StartElement accepts their names only once "system" is open and notes which one it met;
 * Characters stores the number there, and each closing tag clears the key.
 */
#include "stores/config/sys_init_sys_config.h"

#include "stores/config/config_value.h"

CSysInitSysConfig::CSysInitSysConfig() {
    (void)Load("/sysConfig.xml");  // without the file (or with a broken one) the defaults stand
}

void CSysInitSysConfig::ClearParseState() {
    m_Key = Key::kNone;
    m_bInRoot = false;
}

void CSysInitSysConfig::StartElement(const CBasicStr<char>& name, CSaxAttributes* attributes) {
    (void)attributes;
    m_Key = Key::kNone;
    if (!m_bInRoot) {
        m_bInRoot = ConfigNameIs(name, "system");
    } else if (ConfigNameIs(name, "system-type")) {
        m_Key = Key::kSystemType;
    } else if (ConfigNameIs(name, "zor-no")) {
        m_Key = Key::kZorNo;
    }
}

void CSysInitSysConfig::Characters(const CBasicStr<char>& text, int32_t start, int32_t length) {
    if (m_Key == Key::kNone) {
        return;
    }
    // The check above leaves two possible keys, so whatever is not the system type goes to the
    // unit number.
    const int32_t value = ConfigDecimal(ConfigValueText(text, start, length));
    (m_Key == Key::kSystemType ? m_nSystemType : m_nZorNo) = value;
}

void CSysInitSysConfig::EndElement(const CBasicStr<char>& name) {
    m_Key = Key::kNone;
    if (ConfigNameIs(name, "system")) {
        m_bInRoot = false;
    }
}
