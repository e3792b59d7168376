/*
 * Holds the address texts of each unit, the DHCP flag and the controller name, read from XML over
 * built-in defaults. StartElement chooses a key and, at a unit element, the current unit;
 * Characters writes the text to the place these two select. m_nLevel is 0 outside "network", 1
 * directly inside it and 2 inside a unit element.
 */
#include "stores/config/sys_init_net_config.h"

#include <charconv>
#include <cstring>

#include "foundation/files/codepage_text.h"
#include "stores/config/net_user_passwd.h"

namespace {

constexpr char kNetConfigFile[] = "/netConfig.xml";

struct FieldEntry {
    const char* name;
    int32_t kept;  // characters kept of a longer text
};
// The position here is the field's key, its NetConfigField value and its index in
// UnitRecord::text, so the order must match the enum.
constexpr FieldEntry kFields[kNetConfigFieldCount] = {
    {"ip-addr", 18},   {"subnet-mask", 18}, {"default-gateway", 18},
    {"host-name", 63}, {"pri-dns-svr", 18}, {"sec-dns-svr", 18},
};

// Clears the whole field first, so nothing of a longer earlier text remains. At most 63 of the 65
// bytes are then filled, which leaves a terminating zero. An address text of 22 characters is cut
// to 18, and an empty text leaves an empty field.
void SetField(char* field, int32_t kept, const char* text, int32_t length) {
    const int32_t n = length < kept ? length : kept;
    std::memset(field, 0, CSysInitNetConfig::kFieldRoom);
    if (text != nullptr && n > 0) {
        std::memcpy(field, text, static_cast<size_t>(n));
    }
}

}  // namespace

CSysInitNetConfig::CSysInitNetConfig() {
    // The default name is plain ASCII, the same characters in every code
    // page: taken as it is, it needs no code-page table.
    m_ControllerName = CBasicStr<char16_t>(u"Lumeira");
    CNetUserPasswd::create();
    SetDefaults();
    (void)Load(kNetConfigFile);  // without the file (or with a broken one) the defaults stand
}

void CSysInitNetConfig::SetDefaults() {
    for (int32_t unit = 0; unit < kConfigUnitCount; ++unit) {
        // Unit n answers at 192.168.0.(n + 1).
        char address[CSysInitNetConfig::kFieldRoom] = "192.168.0.";
        const size_t prefix = std::strlen(address);
        *std::to_chars(address + prefix, address + sizeof address - 1, unit + 1).ptr = '\0';
        const char* defaults[kNetConfigFieldCount] = {
            address, "255.255.255.0", "0.0.0.0", "localhost", "0.0.0.0", "0.0.0.0",
        };
        for (int32_t f = 0; f < kNetConfigFieldCount; ++f) {
            SetField(m_Units[unit].text[f], kFields[f].kept, defaults[f],
                     static_cast<int32_t>(std::strlen(defaults[f])));
        }
    }
    m_bDoDhcp = false;
}

void CSysInitNetConfig::ClearParseState() {
    m_nKey = kNoKey;
    m_nLevel = 0;
    m_nCurrentUnit = 0;
    m_nUnitCount = 0;
}

// The pointer leads into this object's own storage, so it must not be used after the object is
// gone.
const char* CSysInitNetConfig::GetField(int32_t unit, NetConfigField field) const {
    const auto f = static_cast<int32_t>(field);
    if (!ConfigUnitInRange(unit) || f < 0 || f >= kNetConfigFieldCount) {
        return "";
    }
    return m_Units[unit].text[f];
}

void CSysInitNetConfig::StartElement(const CBasicStr<char>& name, CSaxAttributes* attributes) {
    (void)attributes;
    int32_t unit = 0;
    m_nKey = kNoKey;
    if (m_nLevel == 0) {
        if (ConfigNameIs(name, "network")) {
            m_nLevel = 1;
        }
    } else if (m_nLevel == 1) {
        if (ConfigUnitElement(name, &unit)) {
            // A number outside 0..5, as in "zor6", is taken too and the level still rises. The
            // range check then keeps the fields inside from being stored, where staying at level 1
            // would give them to unit 0.
            m_nCurrentUnit = unit;
            ConfigRaiseUnitCount(unit, &m_nUnitCount);
            m_nLevel = 2;
        } else if (ConfigNameIs(name, "do-dhcp")) {
            m_nKey = kDoDhcp;
        } else if (ConfigNameIs(name, "controller-name")) {
            m_nKey = kControllerName;
        } else {
            m_nKey = ConfigFindName(name, kFields);
        }
    } else if (ConfigUnitInRange(m_nCurrentUnit)) {
        // Inside a unit element only the address fields count.
        m_nKey = ConfigFindName(name, kFields);
    }
}

void CSysInitNetConfig::Characters(const CBasicStr<char>& text, int32_t start, int32_t length) {
    if (m_nKey == kNoKey) {
        return;
    }
    const CBasicStr<char> value = ConfigValueText(text, start, length);
    if (m_nKey == kDoDhcp) {
        // Only the number 1 turns DHCP on; 2 leaves it off.
        m_bDoDhcp = ConfigDecimal(value) == 1;
    } else if (m_nKey == kControllerName) {
        m_ControllerName = DecodeUnicodeEscapes(value);
    } else if (m_nKey >= 0 && m_nKey < kNetConfigFieldCount && ConfigUnitInRange(m_nCurrentUnit)) {
        SetField(m_Units[m_nCurrentUnit].text[m_nKey], kFields[m_nKey].kept, value.GetString(),
                 value.GetLength());
    }
}

void CSysInitNetConfig::EndElement(const CBasicStr<char>& name) {
    m_nKey = kNoKey;
    int32_t unit = 0;
    if (m_nLevel == 1 && ConfigNameIs(name, "network")) {
        m_nLevel = 0;
    } else if (m_nLevel == 2 && ConfigUnitElement(name, &unit)) {
        m_nLevel = 1;
        m_nCurrentUnit = 0;  // address fields directly inside "network" are unit 0's
    }
}
