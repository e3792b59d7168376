// The time-zone configuration "/timezoneConfig.xml": the bias in minutes
// (UTC = local time + bias), whether daylight saving applies, and its yearly
// rule inside "week-dst".  The system configuration makes it the process
// zone (ApplyTimeZone).
#pragma once

#include <cstdint>

#include "stores/config/config_reader.h"

// One daylight-saving rule as stored: each value one signed byte.
struct TimeZoneRule_t {
    int8_t month;
    int8_t week;
    int8_t wday;
    int8_t hour;
};

class CSysInitTimeZoneConfig final : public CSysInitReader {
public:
    // Bias 0, no daylight saving, the rule from week 5 of Sunday in March at
    // 2 to week 5 of Sunday in October at 2; then "/timezoneConfig.xml".
    CSysInitTimeZoneConfig();
    ~CSysInitTimeZoneConfig() override = default;

    int32_t GetTimeBias() const { return m_nTimeBias; }
    int32_t GetHasDst() const { return m_nHasDst; }
    const TimeZoneRule_t& GetStart() const { return m_Start; }
    const TimeZoneRule_t& GetEnd() const { return m_End; }

    void StartDocument() override;
    void StartElement(const CBasicStr<char>& name, CSaxAttributes* attributes) override;
    void Characters(const CBasicStr<char>& text, int32_t start, int32_t length) override;
    void EndElement(const CBasicStr<char>& name) override;
    void Error(const char* message) override;

private:
    enum class Key { kNone, kTimeBias, kHasDst, kWeekDst };

    void ClearParseState() override;
    // Notes a file that is there and was ignored, or read only in part.
    void NoteWhatWasIgnored(const char* path, bool loaded) const;

    int32_t m_nTimeBias = 0;
    int32_t m_nHasDst = 0;
    TimeZoneRule_t m_Start = {3, 5, 0, 2};
    TimeZoneRule_t m_End = {10, 5, 0, 2};

    Key m_Key = Key::kNone;
    int32_t m_nField = -1;  // the rule byte whose element is open
    int32_t m_nLevel = 0;
    bool m_bDeclared = false;        // the parse got past the declaration
    bool m_bZoneSeen = false;        // a "time-zone" element was opened
    const char* m_pFault = nullptr;  // the first fault after the declaration
};
