// Test-only helpers of the two-state, choice-list and temperature formatter
// tests: the detail texts a record about a point shows, and the codes that
// the event table hands to one family.
#pragma once

#include <set>
#include <string>

#include "history/event_formatters.h"
#include "history/event_table.h"
#include "history/formatters/formatter_test_support.h"

// The detail texts of a FormatterTest::PointRecord: none, FillPointDetails,
// or the Port alone.
enum class Shown : uint8_t { kNone, kPoint, kPort };

inline void ExpectShown(const FormattedTexts& t, Shown shown, const std::string& what) {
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

// The family's formatter serves each of the count codes that the event
// table hands to the family, and refuses a code of another handler.
inline void ExpectServesItsFamily(EventFormatter format, FormatterFamily family, size_t count) {
    const std::set<uint32_t> codes = CodesOfFamily(family);
    EXPECT_EQ(codes.size(), count);
    for (const uint32_t code : codes) {
        HistoryTexts_t texts;
        EXPECT_TRUE(format(texts, PointEventRecord(code), UserPrefs_t())) << std::hex << code;
    }
    HistoryTexts_t texts;
    EXPECT_FALSE(format(texts, PointEventRecord(0x24100001), UserPrefs_t()));  // "Start Up"
    EXPECT_EQ(U(texts.contentsText), u"");
}
