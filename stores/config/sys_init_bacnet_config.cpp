/*
 * Fills the BACnet settings from XML through SAX callbacks. The constructor sets the defaults and
 * starts the load; StartElement then turns an element name into a key, Characters stores the text
 * under that key, and the next tag drops it. Text counts only while m_nLevel is 1, that is, inside
 * "BACnet".
 */
#include "stores/config/sys_init_bacnet_config.h"

#include <iterator>

#include "stores/config/config_value.h"

namespace {

struct KeyName {
    const char* name;
};
// In the order of the members they set; "Adjust-Time" is the text.
constexpr KeyName kKeys[] = {
    {"Instance-Number"}, {"TSM-Timeout"}, {"TSM-Retry-Number"},
    {"Segment-Timeout"}, {"Adjust-Time"}, {"WP-Priority"},
};
constexpr int32_t kAdjustTime = 4;

constexpr int32_t kBACnetIpPort = 47808;

}  // namespace

CSysInitBACnetConfig::CSysInitBACnetConfig() {
    SetDefaults();
    // Elements read before a load fails have already overwritten members, so the defaults are set
    // again to avoid a mix of file values and defaults.
    if (!Load("/BACnetConfig.xml")) {
        SetDefaults();
    }
}

void CSysInitBACnetConfig::SetDefaults() {
    m_nInstanceNumber = 0;
    m_nTsmTimeout = 3;
    m_nTsmRetryNumber = 3;
    m_nSegmentTimeout = 2;
    m_AdjustTime.SetText("04:15");
    m_nWpPriority = 8;
    m_nDataLink = 1;
    m_nNetworkNumber = 1;
    m_nUdpPort = kBACnetIpPort;
    m_nAddressMode = 1;
    m_nIpAddress = (uint32_t{192} << 24) | (uint32_t{168} << 16) | (uint32_t{0} << 8) | 2u;
    m_nBroadcastPort = kBACnetIpPort;
}

void CSysInitBACnetConfig::ClearParseState() {
    m_nKey = -1;
    m_nLevel = 0;
}

void CSysInitBACnetConfig::StartElement(const CBasicStr<char>& name, CSaxAttributes* attributes) {
    (void)attributes;
    m_nKey = -1;
    if (m_nLevel == 0) {
        if (ConfigNameIs(name, "BACnet")) {
            m_nLevel = 1;
        }
    } else {
        m_nKey = ConfigFindName(name, kKeys);
    }
}

void CSysInitBACnetConfig::Characters(const CBasicStr<char>& text, int32_t start, int32_t length) {
    if (m_nLevel != 1 || m_nKey < 0) {
        return;
    }
    const CBasicStr<char> value = ConfigValueText(text, start, length);
    if (m_nKey == kAdjustTime) {
        m_AdjustTime = value;
        return;
    }
    // Indexed by the position in kKeys: "WP-Priority" is key 5 and reaches m_nWpPriority. Slot 4
    // is null because that value is text and was stored above.
    int32_t* const targets[] = {&m_nInstanceNumber, &m_nTsmTimeout, &m_nTsmRetryNumber,
                                &m_nSegmentTimeout, nullptr,        &m_nWpPriority};
    if (m_nKey < static_cast<int32_t>(std::size(targets)) && targets[m_nKey] != nullptr) {
        *targets[m_nKey] = ConfigDecimal(value);
    }
}

void CSysInitBACnetConfig::EndElement(const CBasicStr<char>& name) {
    m_nKey = -1;
    if (m_nLevel == 1 && ConfigNameIs(name, "BACnet")) {
        m_nLevel = 0;
    }
}
