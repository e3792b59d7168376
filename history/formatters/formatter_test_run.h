// Test-only helpers of the event formatter tests: a record about a point,
// the five texts a record gives through the event dispatcher, and the codes
// that the event table hands to one family.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/power_up.h"
#include "history/event_dispatch.h"
#include "history/event_formatters.h"
#include "history/event_table.h"
#include "history/formatters/temperature_formats.h"
#include "history/history_test_fakes.h"

struct EventTexts {
    bool ok = false;
    std::u16string contents, port, address, id, code;
};

// The detail texts of the record below: none, FillPointDetails, Port alone.
enum class Shown : uint8_t { kNone, kPoint, kPort };

// PointEventRecord of the code with the values.
inline CKroHistoryInfo EventRecord(uint32_t code, int32_t value1 = 0, int32_t value2 = 0,
                                   const char16_t* value_text = u"") {
    CKroHistoryInfo r = PointEventRecord(code);
    r.value1 = value1;
    r.value2 = value2;
    CopyToFixedText(CBasicStr<char16_t>(value_text), CKroHistoryInfo::kNameUnits, r.valueText);
    return r;
}

inline EventTexts RunEvent(const CKroHistoryInfo& record,
                           const UserPrefs_t& prefs = UserPrefs_t()) {
    HistoryTexts_t texts;
    EventTexts t;
    t.ok = FormatHistoryEvent(texts, record, prefs);
    t.contents = U(texts.contentsText);
    t.port = U(texts.portText);
    t.address = U(texts.addressText);
    t.id = U(texts.idText);
    t.code = U(texts.codeText);
    return t;
}

// Checks the detail texts of a record made by EventRecord.
inline void ExpectShown(const EventTexts& t, Shown shown, const std::string& what) {
    const bool point = shown == Shown::kPoint;
    EXPECT_EQ(t.port, shown == Shown::kNone ? u"" : u"3") << what;
    EXPECT_EQ(t.address, point ? u"A1:17" : u"") << what;
    EXPECT_EQ(t.id, point ? u"44" : u"") << what;
    EXPECT_EQ(t.code, u"") << what;
}

// Every code of the event table whose formatter slot is of the family.
inline std::set<uint32_t> CodesOfFamily(FormatterFamily family) {
    std::set<uint32_t> codes;
    for (const EventTableEntry_t& entry : kEventTable) {
        if (entry.handler.kind == EventHandlerKind::kFormatter &&
            kEventFormatters[entry.handler.slot].family == family) {
            codes.insert(entry.code);
        }
    }
    return codes;
}

// The history fixture with the application's display formatting installed.
class FormatterTest : public HistoryFixture {
protected:
    void SetUp() override {
        HistoryFixture::SetUp();
        InstallHistoryFormats();
    }
    void TearDown() override {
        ResetHistoryTempFormats();
        HistoryFixture::TearDown();
    }
};
