// Test-only fixture of the event formatter families: the catalogue, the fake
// point model, and a record run through the event dispatcher, so that every
// case also checks that its code leads to its formatter.
#pragma once

#include <gtest/gtest.h>

#include <ios>
#include <string>

#include "history/event_dispatch.h"
#include "history/history_test_fakes.h"

// The five texts and the result of one record.
struct FormattedTexts {
    bool ok = false;
    std::u16string contents, port, address, id, code;
};

// What a case expects; a null text is not checked.
struct ExpectedTexts {
    bool ok;
    const char16_t* contents;
    const char16_t* port = u"";
    const char16_t* address = u"";
    const char16_t* id = u"";
    const char16_t* code = u"";
};

// A code, the two values of its record and the contents they give.
struct ChangeCase {
    uint32_t code;
    int32_t value1;
    int32_t value2;
    const char16_t* contents;
};

class FormatterTest : public HistoryFixture {
protected:
    // The point texts of PointRecord, with and without its error code.
    static constexpr const char16_t* kPort = u"3";
    static constexpr const char16_t* kAddress = u"A1:17";
    static constexpr const char16_t* kId = u"44";
    static constexpr const char16_t* kCode = u"E1:4";

    // PointEventRecord of the code with the values: a point of display type
    // 1 at port 2 (shown as 3), address 17 (the fake helper shows "A1:17"),
    // id 44, error code 4 (the fake helper shows "E1:4").
    static CKroHistoryInfo PointRecord(uint32_t code, int32_t value1 = 0, int32_t value2 = 0,
                                       const char16_t* value_text = u"") {
        CKroHistoryInfo r = PointEventRecord(code);
        r.value1 = value1;
        r.value2 = value2;
        CopyToFixedText(CBasicStr<char16_t>(value_text), CKroHistoryInfo::kNameUnits, r.valueText);
        return r;
    }

    static FormattedTexts Run(const CKroHistoryInfo& record,
                              const UserPrefs_t& prefs = UserPrefs_t()) {
        HistoryTexts_t texts;
        FormattedTexts t;
        t.ok = FormatHistoryEvent(texts, record, prefs);
        t.contents = U(texts.contentsText);
        t.port = U(texts.portText);
        t.address = U(texts.addressText);
        t.id = U(texts.idText);
        t.code = U(texts.codeText);
        return t;
    }

    // A record about the point: the contents, then the point's Port,
    // Address and ID.
    static void CheckContents(uint32_t code, int32_t value1, int32_t value2,
                              const char16_t* value_text, const char16_t* contents,
                              const UserPrefs_t& prefs = UserPrefs_t()) {
        Check(PointRecord(code, value1, value2, value_text),
              {true, contents, kPort, kAddress, kId, u""}, prefs);
    }

    static void Check(const CKroHistoryInfo& record, const ExpectedTexts& want,
                      const UserPrefs_t& prefs = UserPrefs_t()) {
        SCOPED_TRACE(testing::Message()
                     << std::hex << "code 0x" << record.eventCode << std::dec << " value1 "
                     << record.value1 << " value2 " << record.value2);
        const FormattedTexts t = Run(record, prefs);
        EXPECT_EQ(t.ok, want.ok);
        const std::u16string* got[] = {&t.contents, &t.port, &t.address, &t.id, &t.code};
        const char16_t* wanted[] = {want.contents, want.port, want.address, want.id, want.code};
        for (int i = 0; i < 5; ++i) {
            if (wanted[i] != nullptr) {
                EXPECT_EQ(*got[i], wanted[i]) << "text " << i;
            }
        }
    }
};
