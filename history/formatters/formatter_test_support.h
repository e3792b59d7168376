// Test-only fixture of the event formatter families: the catalogue, the fake
// point model, the display formatting installed as the start-up installs
// it, and a record run through the event dispatcher, so that every case also
// checks that its code leads to its formatter.
#pragma once

#include <gtest/gtest.h>

#include <ios>
#include <string>

#include "app/model_hooks.h"
#include "history/event_dispatch.h"
#include "history/format_queries.h"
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

class FormatterTest : public HistoryFixture {
protected:
    void SetUp() override {
        HistoryFixture::SetUp();
        InstallHistoryFormats();
    }
    void TearDown() override {
        ResetHistoryFormatQueries();
        HistoryFixture::TearDown();
    }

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
