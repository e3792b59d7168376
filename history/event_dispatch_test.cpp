/*
 * Runs the dispatcher on records from PointEventRecord, whose point shows as port 3, address 17
 * (A1:17 as a text) and ID 44, and compares all five texts, so that a cell written by mistake
 * fails as well as a missing one. The last test calls the detail fillers directly, to see which
 * cells they replace and which they leave.
 */
#include "history/event_dispatch.h"

#include <gtest/gtest.h>

#include <string>

#include "history/event_details.h"
#include "history/history_test_fakes.h"

namespace {

class EventDispatchTest : public HistoryFixture {
protected:
    static CKroHistoryInfo PointRecord(uint32_t code) { return PointEventRecord(code); }

    // The texts in the order in which Run's braced return fills them; a member moved here must
    // move there too.
    struct Texts {
        bool ok;
        std::u16string contents, port, address, id, code;
    };

    static Texts Run(const CKroHistoryInfo& record, const UserPrefs_t& prefs = UserPrefs_t()) {
        HistoryTexts_t texts;
        // Leftovers in two cells show that the dispatcher empties the texts first: an event
        // without a code must give an empty Code cell, not this one.
        texts.contentsText.SetText(u"left over");
        texts.codeText.SetText(u"left over");
        const bool ok = FormatHistoryEvent(texts, record, prefs);
        return {ok,
                U(texts.contentsText),
                U(texts.portText),
                U(texts.addressText),
                U(texts.idText),
                U(texts.codeText)};
    }
};

TEST_F(EventDispatchTest, HandlerKinds) {
    // The first five rows add cells step by step: the message alone, the port, the whole point,
    // the point with its plain address, and the point with its error code.
    const struct {
        uint32_t code;
        const char16_t* contents;
        const char16_t* port;
        const char16_t* address;
        const char16_t* id;
        const char16_t* code_text;
    } cases[] = {
        {0x24100001, u"Start Up", u"", u"", u"", u""},
        {0x211003ee, u"Xr port autoconfig. error", u"3", u"", u"", u""},
        {0x24100817, u"Timer Start", u"3", u"A1:17", u"44", u""},
        {0x21100bf9, u"Comm Err detected Ic QDX data", u"3", u"17", u"", u""},
        {0x217203f5, u"A/C error Detection", u"3", u"A1:17", u"44", u"E1:4"},
        // A release and an error code share one handler.
        {0x221003f7, u"Equipment error Detection", u"3", u"A1:17", u"44", u"E1:4"},
        {0x217203f8, u"Equipment error Detection", u"3", u"A1:17", u"44", u"E1:4"},
    };
    for (const auto& c : cases) {
        const Texts t = Run(PointRecord(c.code));
        EXPECT_TRUE(t.ok) << std::hex << c.code;
        EXPECT_EQ(t.contents, c.contents) << std::hex << c.code;
        EXPECT_EQ(t.port, c.port) << std::hex << c.code;
        EXPECT_EQ(t.address, c.address) << std::hex << c.code;
        EXPECT_EQ(t.id, c.id) << std::hex << c.code;
        EXPECT_EQ(t.code, c.code_text) << std::hex << c.code;
    }
}

TEST_F(EventDispatchTest, CodesOutsideTheTableOrRefusedByTheirFormatterFail) {
    // The first two codes fail at the table lookup. The third is listed and reaches its formatter,
    // so it covers the path where the refusal itself has to empty the texts.
    for (uint32_t code : {0x2410000au,  // between two listed codes
                          0x21100001u,  // a listed number under another category
                          0x41101060u,  // its formatter refuses value1 0
                          0x00000000u, 0xFFFFFFFFu}) {
        const Texts t = Run(PointRecord(code));
        EXPECT_FALSE(t.ok) << std::hex << code;
        // The joined text is empty only if each of the five is.
        EXPECT_EQ(t.contents + t.port + t.address + t.id + t.code, u"") << std::hex << code;
    }
}

TEST_F(EventDispatchTest, MailDetails) {
    CKroHistoryInfo r = PointRecord(0x2110003f);
    r.value1 = 12;
    CopyToFixedText(CBasicStr<char16_t>(u"ops@example.org"), 32, r.valueText);
    Texts t = Run(r);
    EXPECT_EQ(t.contents,
              u"Failed to send E-mail. (E-mail address (To):ops@example.org  Mail ID: 12)");
    // The mail handler fills the Contents text alone, although the record also carries a port, an
    // address and an ID.
    EXPECT_EQ(t.port + t.address + t.id + t.code, u"");

    // An empty address keeps every label; in Japanese the blank of message 382
    // stays a plain blank.
    r.valueText[0] = u'\0';
    // Only the first unit was cleared, so the rest of the old address still lies behind the NUL
    // and must not appear. The negative number checks that the sign is kept.
    r.value1 = -3;
    UserPrefs_t japanese;
    japanese.language = 0;
    t = Run(r, japanese);
    EXPECT_EQ(t.contents, u"Failed to send E-mail. (E-mail address (To):  Mail ID: -3)");

    // A full-width address of 32 units is copied whole.
    CopyToFixedText(CBasicStr<char16_t>(std::u16string(32, u'\uFF41').c_str()), 32, r.valueText);
    t = Run(r);
    // The two blanks and the label must follow the 32nd unit directly, which shows that nothing is
    // lost from the address or read past its end.
    EXPECT_NE(t.contents.find(std::u16string(32, u'\uFF41') + u"  Mail"), std::u16string::npos);
}

TEST_F(EventDispatchTest, DetailFillersReplaceTheirTexts) {
    const CKroHistoryInfo r = PointRecord(0x24100817);
    HistoryTexts_t texts;
    texts.portText.SetText(u"x");
    texts.idText.SetText(u"keep");
    EXPECT_TRUE(FillPointDetailsRawAddress(r, texts));
    EXPECT_EQ(U(texts.portText), u"3");
    EXPECT_EQ(U(texts.addressText), u"17");
    EXPECT_EQ(U(texts.idText), u"keep");  // not written
    // Runs on the texts the first filler left: "A1:17" and "44" must replace "17" and "keep", not
    // be added to them.
    EXPECT_TRUE(FillPointDetailsWithCode(r, texts));
    EXPECT_EQ(U(texts.addressText), u"A1:17");
    EXPECT_EQ(U(texts.idText), u"44");
    EXPECT_EQ(U(texts.codeText), u"E1:4");
}

}  // namespace
