/*
 * Builds a table of port records per unit from the parser's callbacks and answers lookups from it.
 * StartElement and EndElement move m_nLevel through the levels below, Characters stores the open
 * field in the record of the current unit and port, and each closed "port" advances the index
 * through NextPort. The current unit and the index outlive the unit element, so a port that
 * follows directly inside "xr" continues behind that unit's last one. IsPortConfigured,
 * GetPortAddress and GetPortType go through Lookup, which applies the unit count before GetRecord
 * checks the table's bounds.
 */
#include "stores/config/sys_init_xr_config.h"

namespace {

// Levels of the reader.
constexpr int32_t kOutside = 0;
// "<xr><zor0><port>" passes through 1, 3 and 4; "<xr><port>" through 1 and 2.
constexpr int32_t kInXr = 1;
constexpr int32_t kInXrPort = 2;  // a "port" directly inside "xr"
constexpr int32_t kInUnit = 3;
constexpr int32_t kInUnitPort = 4;

}  // namespace

CSysInitXrConfig::CSysInitXrConfig() {
    (void)Load("/xrConfig.xml");  // without the file (or with a broken one) the defaults stand
}

// The unit count is cleared with the position, but m_Ports and m_bForceStopMode are not. Unit 0,
// port 0 is where ports go until a unit element is met.
void CSysInitXrConfig::ClearParseState() {
    m_bForceStopKey = false;
    m_Field = Field::kNone;
    m_nLevel = kOutside;
    m_nPortIndex = 0;
    m_nCurrentUnit = 0;
    m_nUnitCount = 0;
}

// The pointer leads into m_Ports, so it is valid only as long as this object.
const XrPortRecord_t* CSysInitXrConfig::GetRecord(int32_t unit, int32_t port) const {
    if (!ConfigUnitInRange(unit) || port < 0 || port >= kPortCount) {
        return nullptr;
    }
    return &m_Ports[unit][port];
}

const XrPortRecord_t* CSysInitXrConfig::Lookup(int32_t unit, int32_t port) const {
    // Ports directly inside "xr" with no unit element go to unit 0 and leave the count at 0, so
    // unit 0 answers for every number.
    if (m_nUnitCount == 0) {
        unit = 0;
    } else if (unit < 0 || unit >= m_nUnitCount) {
        return nullptr;
    }
    return GetRecord(unit, port);
}

bool CSysInitXrConfig::IsPortConfigured(int32_t unit, int32_t port) const {
    const XrPortRecord_t* record = Lookup(unit, port);
    return record != nullptr && record->valid != 0;
}

// Does not look at valid: a port that the file leaves out has a record too and gives its default
// address 15.
int32_t CSysInitXrConfig::GetPortAddress(int32_t unit, int32_t port) const {
    const XrPortRecord_t* record = Lookup(unit, port);
    return record != nullptr ? record->address : -1;
}

int32_t CSysInitXrConfig::GetPortType(int32_t unit, int32_t port) const {
    const XrPortRecord_t* record = Lookup(unit, port);
    return record != nullptr ? record->porttype : -1;
}

void CSysInitXrConfig::StartElement(const CBasicStr<char>& name, CSaxAttributes* attributes) {
    (void)attributes;
    int32_t unit = 0;
    const bool field_level = m_nLevel == kInXrPort || m_nLevel == kInUnitPort;
    if (!field_level) {
        m_bForceStopKey = false;
    }
    switch (m_nLevel) {
        case kOutside:
            if (ConfigNameIs(name, "xr")) {
                m_nLevel = kInXr;
            }
            break;
        case kInXr:
            if (ConfigUnitElement(name, &unit)) {
                // Kept even when it is outside 0..5, so that the ports that follow are dropped and
                // not added to the unit before.
                m_nCurrentUnit = unit;
                ConfigRaiseUnitCount(unit, &m_nUnitCount);
                // A unit element that comes a second time starts again at port 0 and writes over
                // the fields stored there.
                m_nPortIndex = 0;
                m_nLevel = kInUnit;
            } else if (ConfigNameIs(name, "port")) {
                m_nLevel = kInXrPort;
            } else {
                m_bForceStopKey = ConfigNameIs(name, "force-stop-mode");
            }
            break;
        case kInUnit:
            if (ConfigNameIs(name, "port")) {
                m_nLevel = kInUnitPort;
            }
            break;
        default:
            m_Field = Field::kNone;
            // The count is checked only for ports inside a unit element; those directly inside
            // "xr" are stored with a count of 0 as well.
            if (m_nLevel == kInUnitPort && (m_nCurrentUnit < 0 || m_nCurrentUnit >= m_nUnitCount)) {
                break;  // a unit that the count does not take has no ports
            }
            if (ConfigNameIs(name, "type")) {
                m_Field = Field::kType;
            } else if (ConfigNameIs(name, "address")) {
                m_Field = Field::kAddress;
            } else if (ConfigNameIs(name, "indoor-num")) {
                m_Field = Field::kIndoorNum;
            } else if (m_nLevel == kInXrPort && ConfigNameIs(name, "porttype")) {
                m_Field = Field::kPortType;
            }
            break;
    }
}

void CSysInitXrConfig::Characters(const CBasicStr<char>& text, int32_t start, int32_t length) {
    if (m_nLevel == kInXr && m_bForceStopKey) {
        m_bForceStopMode = ConfigDecimal(ConfigValueText(text, start, length)) != 0;
        return;
    }
    if ((m_nLevel != kInXrPort && m_nLevel != kInUnitPort) || m_Field == Field::kNone) {
        return;
    }
    // Unit and port numbers come from the file: only units 0..5 and the
    // first eight ports of each have a record.
    if (!ConfigUnitInRange(m_nCurrentUnit) || m_nPortIndex < 0 || m_nPortIndex >= kPortCount) {
        return;
    }
    XrPortRecord_t& record = m_Ports[m_nCurrentUnit][m_nPortIndex];
    const int32_t value = ConfigDecimal(ConfigValueText(text, start, length));
    switch (m_Field) {
        case Field::kType:
            record.type = value;
            break;
        case Field::kAddress:
            // Only the low 8 bits are kept: 266 becomes 10 and -1 becomes 255.
            record.address = static_cast<uint8_t>(value);
            break;
        case Field::kIndoorNum:
            record.indoor_num = value;
            break;
        case Field::kPortType:
            record.porttype = value;
            break;
        case Field::kNone:
            return;
    }
    // One stored field is enough to configure the port; the fields not named keep their defaults.
    record.valid = 1;
}

// Runs for a "port" without fields too, so the port number is the element's place in the unit.
void CSysInitXrConfig::NextPort() {
    // Past the eighth port nothing is stored, so the count stops there.
    if (m_nPortIndex < kPortCount) {
        ++m_nPortIndex;
    }
}

void CSysInitXrConfig::EndElement(const CBasicStr<char>& name) {
    int32_t unit = 0;
    // Any end tag closes the field, so that white space before the next element is not stored as
    // its value.
    m_Field = Field::kNone;
    m_bForceStopKey = false;
    switch (m_nLevel) {
        case kInXr:
            if (ConfigNameIs(name, "xr")) {
                m_nLevel = kOutside;
            }
            break;
        case kInXrPort:
            if (ConfigNameIs(name, "port")) {
                m_nLevel = kInXr;
                NextPort();
            }
            break;
        case kInUnit:
            if (ConfigUnitElement(name, &unit)) {
                m_nLevel = kInXr;  // the current unit stays
            }
            break;
        case kInUnitPort:
            if (ConfigNameIs(name, "port")) {
                m_nLevel = kInUnit;
                NextPort();
            }
            break;
        default:
            break;
    }
}
