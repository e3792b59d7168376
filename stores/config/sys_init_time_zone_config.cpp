/*
 * Fills the time-zone settings from the parser's callbacks and then notes a file that was ignored
 * or read only in part. StartElement moves m_nLevel from 0 (outside) to 1 (inside "time-zone") and
 * 2 (inside "week-dst") and remembers which value is open, Characters converts and stores it, and
 * EndElement steps back. The flags and the fault gathered on the way are read by
 * NoteWhatWasIgnored once Load has returned. Values are stored as their text arrives, so those
 * read before a fault stay in force.
 */
#include "stores/config/sys_init_time_zone_config.h"

#include <iterator>
#include <string>

#include "foundation/base/run_notes.h"
#include "foundation/files/case_twin.h"
#include "foundation/files/ffs_ops.h"
#include "stores/config/config_value.h"

namespace {

// The elements inside "week-dst" and the rule byte each one sets.
struct RuleField {
    const char* name;
    bool end;
    // A pointer to member lets one table serve both rules; end chooses between m_Start and m_End.
    int8_t TimeZoneRule_t::*member;
};
// m_nField is an index into this table: "end-week" is entry 5 and sets m_End.week.
constexpr RuleField kRuleFields[] = {
    {"start-month", false, &TimeZoneRule_t::month}, {"start-week", false, &TimeZoneRule_t::week},
    {"start-wday", false, &TimeZoneRule_t::wday},   {"start-hour", false, &TimeZoneRule_t::hour},
    {"end-month", true, &TimeZoneRule_t::month},    {"end-week", true, &TimeZoneRule_t::week},
    {"end-wday", true, &TimeZoneRule_t::wday},      {"end-hour", true, &TimeZoneRule_t::hour},
};
constexpr int32_t kRuleFieldCount = static_cast<int32_t>(std::size(kRuleFields));

constexpr char kPath[] = "/timezoneConfig.xml";

}  // namespace

CSysInitTimeZoneConfig::CSysInitTimeZoneConfig() {
    // Without the file (or with a broken one) the defaults stand.
    NoteWhatWasIgnored(kPath, Load(kPath));
}

// The checks follow the order of reading, since a file that failed early also lacks all the later
// marks.
void CSysInitTimeZoneConfig::NoteWhatWasIgnored(const char* path, bool loaded) const {
    std::string what;
    if (!loaded) {
        FfsStat_t status;
        if (FfsStat(path, &status) != 0) {
            // No file: the zone is UTC, as it should be, unless the file is
            // there under its name in another letter case.
            const CBasicStr<char16_t> host_path = FfsMapPath(path);
            const std::string twin = CaseTwinNote(std::u16string_view(
                host_path.GetString(), static_cast<size_t>(host_path.GetLength())));
            if (twin.empty()) {
                return;
            }
            what = "none (" + twin + "); the controller's zone is UTC";
        } else {
            // The size counts only for a non-directory; a directory gets the "cannot be read"
            // text.
            what = (status.attributes & kFfsAttrDirectory) == 0 && status.size == 0
                       ? "ignored, it is empty; the controller's zone is UTC"
                       : "ignored, it cannot be read; the controller's zone is UTC";
        }
    } else if (!m_bDeclared) {
        what =
            "ignored, it holds no XML declaration ended by a line end; the controller's zone "
            "is UTC";
    } else if (!m_bZoneSeen) {
        // A fault before the first "time-zone" element ends here too, because this check comes
        // before the one for m_pFault.
        what = "ignored, it holds no time-zone element; the controller's zone is UTC";
    } else if (m_pFault != nullptr) {
        what = std::string("read up to a fault (") + m_pFault + "), the rest ignored";
    } else {
        return;
    }
    run_notes::NoteLeftOut(FfsHostName(path) + ": " + what);
}

// Resets the position and the marks only; the time-zone values keep what they hold, which is how
// the defaults survive.
void CSysInitTimeZoneConfig::ClearParseState() {
    m_Key = Key::kNone;
    m_nField = -1;
    m_nLevel = 0;
    m_bDeclared = false;
    m_bZoneSeen = false;
    m_pFault = nullptr;
}

void CSysInitTimeZoneConfig::StartDocument() {
    m_bDeclared = true;
}

// Keeps the pointer and not a copy, so the message must live until NoteWhatWasIgnored has used it.
void CSysInitTimeZoneConfig::Error(const char* message) {
    if (m_bDeclared && m_pFault == nullptr) {
        m_pFault = message;
    }
}

void CSysInitTimeZoneConfig::StartElement(const CBasicStr<char>& name, CSaxAttributes* attributes) {
    (void)attributes;
    if (m_nLevel == 0) {
        if (ConfigNameIs(name, "time-zone")) {
            m_nLevel = 1;
            m_bZoneSeen = true;
        }
    } else if (m_nLevel == 1) {
        // An unknown element clears the key, so its text is not taken for the value opened before
        // it.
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
    // After "week-dst" closes, m_Key is still kWeekDst, so text behind it matches neither value.
    if (m_nLevel == 1 && (m_Key == Key::kTimeBias || m_Key == Key::kHasDst)) {
        const int32_t value = ConfigDecimal(ConfigValueText(text, start, length));
        (m_Key == Key::kTimeBias ? m_nTimeBias : m_nHasDst) = value;
    } else if (m_nLevel == 2 && m_nField >= 0 && m_nField < kRuleFieldCount) {
        // The value is cut to one byte: an "end-hour" of 258 stores 2 in m_End.hour.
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
        // Without this, the line break after a closed "time-bias" would be converted and stored
        // over its value.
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
