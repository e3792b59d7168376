#include "stores/config/sys_init_time_zone_config.h"

#include <iterator>

#include "stores/config/config_value.h"

namespace {

// The elements inside "week-dst" and the rule byte each one sets.
struct RuleField {
    const char* name;
    bool end;
    int8_t TimeZoneRule_t::*member;
};
constexpr RuleField kRuleFields[] = {
    {"start-month", false, &TimeZoneRule_t::month}, {"start-week", false, &TimeZoneRule_t::week},
    {"start-wday", false, &TimeZoneRule_t::wday},   {"start-hour", false, &TimeZoneRule_t::hour},
    {"end-month", true, &TimeZoneRule_t::month},    {"end-week", true, &TimeZoneRule_t::week},
    {"end-wday", true, &TimeZoneRule_t::wday},      {"end-hour", true, &TimeZoneRule_t::hour},
};
constexpr int32_t kRuleFieldCount = static_cast<int32_t>(std::size(kRuleFields));

}  // namespace

CSysInitTimeZoneConfig::CSysInitTimeZoneConfig() {
    (void)Load(
        "/timezoneConfig.xml");  // without the file (or with a broken one) the defaults stand
}

void CSysInitTimeZoneConfig::ClearParseState() {
    m_Key = Key::kNone;
    m_nField = -1;
    m_nLevel = 0;
}

void CSysInitTimeZoneConfig::StartElement(const CBasicStr<char>& name, CSaxAttributes* attributes) {
    (void)attributes;
    if (m_nLevel == 0) {
        if (ConfigNameIs(name, "time-zone")) {
            m_nLevel = 1;
        }
    } else if (m_nLevel == 1) {
        m_Key = Key::kNone;
        if (ConfigNameIs(name, "time-bias")) {
            m_Key = Key::kTimeBias;
        } else if (ConfigNameIs(name, "has-dst")) {
            m_Key = Key::kHasDst;
        } else if (ConfigNameIs(name, "week-dst")) {
            m_Key = Key::kWeekDst;
            m_nLevel = 2;
        }
    } else {
        m_nField = ConfigFindName(name, kRuleFields);
    }
}

void CSysInitTimeZoneConfig::Characters(const CBasicStr<char>& text, int32_t start,
                                        int32_t length) {
    if (m_nLevel == 1 && (m_Key == Key::kTimeBias || m_Key == Key::kHasDst)) {
        const int32_t value = ConfigDecimal(ConfigValueText(text, start, length));
        (m_Key == Key::kTimeBias ? m_nTimeBias : m_nHasDst) = value;
    } else if (m_nLevel == 2 && m_nField >= 0 && m_nField < kRuleFieldCount) {
        const RuleField& field = kRuleFields[m_nField];
        // The rule is bound first: a member access on the conditional itself
        // would write to a copy with some compilers.
        TimeZoneRule_t& rule = field.end ? m_End : m_Start;
        // The low 8 bits, read as a signed byte.
        rule.*field.member =
            static_cast<int8_t>(ConfigDecimal(ConfigValueText(text, start, length)));
    }
}

void CSysInitTimeZoneConfig::EndElement(const CBasicStr<char>& name) {
    if (m_nLevel == 1) {
        m_Key = Key::kNone;
        if (ConfigNameIs(name, "time-zone")) {
            m_nLevel = 0;
        }
    } else if (m_nLevel == 2) {
        m_nField = -1;
        if (ConfigNameIs(name, "week-dst")) {
            m_nLevel = 1;
        }
    }
}
