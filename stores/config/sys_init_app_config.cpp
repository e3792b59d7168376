/*
 * Turns the text of the XML elements into typed values through one table that gives each key its
 * element name, the way its text is stored and its default. The constructor fills in the defaults
 * and then loads the file. While loading, StartElement picks the current key, Characters passes
 * the text to Store, and EndElement drops the key again. The level says where the parse stands: 0
 * outside "app", 1 inside it, 2 inside a unit element. The getters check their key or index first,
 * so a bad one gives a neutral value.
 */
#include "stores/config/sys_init_app_config.h"

#include "foundation/files/codepage_text.h"

namespace {

constexpr char kAppConfigFile[] = "/appConfig.xml";

// How the text of a key is stored.
enum class Kind : uint8_t {
    kFlag,              // set by any value other than 0
    kInt,               // the decimal value
    kText,              // a contact text in its escaped form
    kErrorDetectLevel,  // 1..4 taken, any other value 5
    kOpdWaitTime,       // 10..120 taken, any other value 10
    kPeriodicSave,      // "hh:mm" into the pair the name numbers
    kQdx,               // the flag of the current unit
};

struct KeyEntry {
    const char* name;
    Kind kind;
    int32_t fallback;  // the default of an integer or flag key
};

// Indexed by key number - 1.
constexpr KeyEntry kKeys[kAppConfigKeyCount] = {
    {"model-type", Kind::kInt, 51},
    {"point-setup", Kind::kFlag, 0},
    {"screensaver-type", Kind::kInt, 1},
    {"screensaver-wait-time", Kind::kInt, 30},
    {"backlight-error-on", Kind::kFlag, 1},
    {"gui-confirm-info", Kind::kFlag, 1},
    {"dry-orderable", Kind::kFlag, 0},
    {"error-detect-level", Kind::kErrorDetectLevel, 3},
    {"comm-error-report", Kind::kFlag, 1},
    {"errout-by-target-error", Kind::kFlag, 0},
    {"set-point-limit", Kind::kFlag, 0},
    {"luminance-level", Kind::kInt, 5},
    {"buzzer-volume", Kind::kInt, 3},
    {"buzzer-duration", Kind::kInt, 60},
    {"touch-volume", Kind::kInt, 3},
    {"contact-info-1", Kind::kText, 0},
    {"contact-info-2", Kind::kText, 0},
    {"contact-info-3", Kind::kText, 0},
    {"power-type", Kind::kInt, -1},
    {"ups-power-type", Kind::kInt, 0},
    {"main-power-type", Kind::kInt, 0},
    {"self-power-type", Kind::kInt, 0},
    {"ups-ctrl-by-pc", Kind::kFlag, 0},
    {"ups-interval1", Kind::kInt, 10},
    {"ups-interval2", Kind::kInt, 3},
    {"boot-interval", Kind::kInt, 10},
    {"periodic-save", Kind::kPeriodicSave, 0},
    {"opd-wait-time", Kind::kOpdWaitTime, 10},
    {"option-emgstop", Kind::kFlag, 0},
    {"option-setback", Kind::kFlag, 0},
    {"option-layout", Kind::kFlag, 0},
    {"option-watly", Kind::kFlag, 0},
    {"option-leakagecheck", Kind::kFlag, 0},
    {"option-wago", Kind::kFlag, 0},
    {"option-bacnetclient", Kind::kFlag, 0},
    {"option-qdx", Kind::kQdx, 0},
    {"qdx-daily-calc", Kind::kFlag, 0},
    {"qdx-yearly-data", Kind::kFlag, 0},
    {"qdx-ehp-available", Kind::kFlag, 0},
    {"qdx-tsc-available", Kind::kFlag, 0},
    {"qdx-ghp-available", Kind::kFlag, 0},
    {"option-change-over", Kind::kFlag, 0},
    {"option-hmo", Kind::kFlag, 0},
    {"option-temp-limit", Kind::kFlag, 0},
    {"option-sliding-temp", Kind::kFlag, 0},
    {"option-timer-extention", Kind::kFlag, 0},
    {"option-web", Kind::kFlag, 0},
    {"web-port-no", Kind::kInt, 80},
    {"option-email", Kind::kFlag, 0},
    {"option-interlock", Kind::kFlag, 0},
    {"option-demand", Kind::kFlag, 0},
    {"option-eco-ctrl", Kind::kFlag, 0},
    {"option-daily-eco", Kind::kFlag, 0},
    {"option-ts-ctrl", Kind::kFlag, 0},
    {"option-ln-gateway", Kind::kFlag, 0},
    {"option-vistranavi", Kind::kFlag, 0},
    {"option-hws", Kind::kFlag, 0},
    {"lang-already-set", Kind::kFlag, 0},
    {"locale-already-set", Kind::kFlag, 0},
    {"time-already-set", Kind::kFlag, 0},
    {"te-duration", Kind::kInt, 7200},
    {"mem-interval", Kind::kInt, 60},
    {"leakcheck-start-time", Kind::kInt, 15},
    {"leakcheck-end-time", Kind::kInt, 180},
    {"hws-control-info", Kind::kInt, 1},
};

// The key must have passed IsKey, since kNone would index -1. Position alone ties a name to its
// key, so the table has to keep the order of the enum: kModelType is 1 and reads entry 0.
const KeyEntry& EntryOf(AppConfigKey key) {
    return kKeys[static_cast<int32_t>(key) - 1];
}

bool IsKey(AppConfigKey key) {
    const auto number = static_cast<int32_t>(key);
    return number >= 1 && number <= kAppConfigKeyCount;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The two digits at the index as a number, -1 unless both are digits.
int32_t TwoDigitValue(const CBasicStr<char>& text, int32_t start) {
    // Reads two characters without a length check; the caller makes sure of at least five. "30"
    // gives 3 * 10 + 0 = 30, and -1 can't be mistaken for a real result, which is 0..99.
    const char tens = text.GetAt(start);
    const char ones = text.GetAt(start + 1);
    return IsDigit(tens) && IsDigit(ones) ? (tens - '0') * 10 + (ones - '0') : -1;
}

// GetContactInfo returns a reference, so its empty answer has to outlive the call.
const CBasicStr<char16_t> kNoText(0);

}  // namespace

CSysInitAppConfig::CSysInitAppConfig() {
    // Has to come before Load, which overwrites single slots; run afterwards, it would wipe what
    // was read.
    SetDefaults();
    (void)Load(kAppConfigFile);  // without the file (or with a broken one) the defaults stand
}

void CSysInitAppConfig::SetDefaults() {
    // Slot 0 belongs to kNone and is not handed out, as IsKey rejects 0.
    m_Values[0] = 0;
    for (int32_t i = 0; i < kAppConfigKeyCount; ++i) {
        m_Values[i + 1] = kKeys[i].fallback;
    }
    for (CBasicStr<char16_t>& text : m_ContactInfo) {
        text.Empty();
    }
    for (TimePair& pair : m_PeriodicSave) {
        pair = TimePair();
    }
    for (bool& flag : m_Qdx) {
        flag = false;
    }
}

// Resets the parse position only and leaves the stored values alone. Unit 0 becomes the current
// unit, so an "option-qdx" ahead of any unit element counts for unit 0.
void CSysInitAppConfig::ClearParseState() {
    m_Key = AppConfigKey::kNone;
    m_nLevel = 0;
    m_nPeriodicIndex = 0;
    m_nCurrentUnit = 0;
    m_nUnitCount = 0;
}

int32_t CSysInitAppConfig::GetValue(AppConfigKey key) const {
    if (!IsKey(key)) {
        return 0;
    }
    const Kind kind = EntryOf(key).kind;
    // These kinds live in arrays of their own; their slot here holds no more than the table's
    // default.
    if (kind == Kind::kText || kind == Kind::kPeriodicSave || kind == Kind::kQdx) {
        return 0;
    }
    return m_Values[static_cast<int32_t>(key)];
}

const CBasicStr<char16_t>& CSysInitAppConfig::GetContactInfo(int32_t index) const {
    return index >= 0 && index < kContactInfoCount ? m_ContactInfo[index] : kNoText;
}

void CSysInitAppConfig::GetPeriodicSave(int32_t index, int32_t* hour, int32_t* minute) const {
    const TimePair pair =
        index >= 0 && index < kPeriodicSaveCount ? m_PeriodicSave[index] : TimePair();
    *hour = pair.hour;
    *minute = pair.minute;
}

bool CSysInitAppConfig::IsQdxUnit(int32_t unit) const {
    return ConfigUnitInRange(unit) && m_Qdx[unit];
}

void CSysInitAppConfig::StartElement(const CBasicStr<char>& name, CSaxAttributes* attributes) {
    (void)attributes;
    int32_t unit = 0;
    const char* rest = nullptr;
    if (m_nLevel == 0) {
        m_Key = AppConfigKey::kNone;
        // Under any other root the level stays 0 and Characters stores nothing, so a "model-type"
        // inside "root" leaves the default 51.
        if (ConfigNameIs(name, "app")) {
            m_nLevel = 1;
        }
    } else if (m_nLevel == 1) {
        if (ConfigUnitElement(name, &unit)) {
            // Kept even when out of range, as for "zor9"; Store and IsQdxUnit check it before
            // indexing.
            m_nCurrentUnit = unit;
            ConfigRaiseUnitCount(unit, &m_nUnitCount);
            m_Key = AppConfigKey::kNone;
            m_nLevel = 2;
        } else if (ConfigNameBegins(name, "periodic-save", &rest)) {
            m_Key = AppConfigKey::kPeriodicSave;
            // The rest of the name is the pair number: "periodic-save2" gives 2, and a bare
            // "periodic-save" gives 0.
            m_nPeriodicIndex = ConfigDecimal(rest);
        } else {
            // Table index 35, "option-qdx", becomes key 36. An unknown name leaves the level at 1,
            // as the level counts "app" and unit elements, not XML depth.
            m_Key = static_cast<AppConfigKey>(ConfigFindName(name, kKeys) + 1);  // kNone for -1
        }
    } else {
        m_Key = ConfigNameIs(name, "option-qdx") ? AppConfigKey::kOptionQdx : AppConfigKey::kNone;
    }
}

void CSysInitAppConfig::Characters(const CBasicStr<char>& text, int32_t start, int32_t length) {
    // The IsKey test keeps kNone away from Store, where EntryOf would read before the table.
    if (m_nLevel == 1 && IsKey(m_Key)) {
        Store(ConfigValueText(text, start, length));
    } else if (m_nLevel == 2 && m_Key == AppConfigKey::kOptionQdx) {
        Store(ConfigValueText(text, start, length));
    }
}

// Needs a valid m_Key. It replaces the old value, so a repeated element wins over the earlier one.
void CSysInitAppConfig::Store(const CBasicStr<char>& value) {
    const auto number = static_cast<int32_t>(m_Key);
    int32_t& slot = m_Values[number];
    switch (EntryOf(m_Key).kind) {
        case Kind::kFlag:
            slot = ConfigDecimal(value) != 0 ? 1 : 0;
            break;
        case Kind::kInt:
            slot = ConfigDecimal(value);
            break;
        case Kind::kText:
            // The three contact keys are consecutive, so the difference is the array index: 17 -
            // 16 = 1 for "contact-info-2".
            m_ContactInfo[number - static_cast<int32_t>(AppConfigKey::kContactInfo1)] =
                DecodeUnicodeEscapes(value);
            break;
        case Kind::kErrorDetectLevel: {
            const int32_t level = ConfigDecimal(value);
            // An empty element reads as 0 and so stores 5, not the default 3.
            slot = level >= 1 && level <= 4 ? level : 5;
            break;
        }
        case Kind::kOpdWaitTime: {
            const int32_t seconds = ConfigDecimal(value);
            // Too long a wait also falls back to 10 rather than to the upper limit: 121 stores 10.
            slot = seconds >= 10 && seconds <= 120 ? seconds : 10;
            break;
        }
        case Kind::kPeriodicSave: {
            // The pair number comes from the element's name: checked here.
            if (m_nPeriodicIndex < 0 || m_nPeriodicIndex >= kPeriodicSaveCount) {
                break;
            }
            // Starts as (-1, -1) and is stored even when the text is refused, so a bad or empty
            // time clears an earlier one.
            TimePair pair;
            // In "07:30" the digits stand at 0, 1, 3 and 4; characters after the fifth are not
            // looked at.
            if (value.GetLength() >= 5 && value.GetAt(2) == ':') {
                const int32_t hour = TwoDigitValue(value, 0);
                const int32_t minute = TwoDigitValue(value, 3);
                // The lower bounds also catch the -1 of TwoDigitValue.
                if (hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59) {
                    pair.hour = hour;
                    pair.minute = minute;
                }
            }
            m_PeriodicSave[m_nPeriodicIndex] = pair;
            break;
        }
        case Kind::kQdx:
            // Only units 0..5 have a flag; the unit number comes from a name.
            if (ConfigUnitInRange(m_nCurrentUnit)) {
                m_Qdx[m_nCurrentUnit] = ConfigDecimal(value) != 0;
            }
            break;
    }
}

void CSysInitAppConfig::EndElement(const CBasicStr<char>& name) {
    // Dropped at every end tag, so the white space before the next element can't overwrite the
    // value just stored.
    m_Key = AppConfigKey::kNone;
    int32_t unit = 0;
    if (m_nLevel == 1 && ConfigNameIs(name, "app")) {
        m_nLevel = 0;
    } else if (m_nLevel == 2 && ConfigUnitElement(name, &unit)) {
        // An "option-qdx" directly in "app" after "zor2" therefore sets the flag of unit 2.
        m_nLevel = 1;  // the current unit is kept
    }
}
