/*
 * Checks the event table in three ways: against the rules its own rows keep, against the formatter
 * slots, and against the texts that come out of it. The table tests walk kEventTable, ask
 * FindEventEntry for codes and compare the results with the bits of the code or with
 * kEventFormatters. The EventMessages tests go one step further and run records through the
 * formatting calls on top of HistoryFixture. The expected texts and counts stand here apart from
 * the table, so a row that is added, removed or moved to another handler kind has to be changed in
 * both places.
 */
#include "history/event_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "history/event_dispatch.h"
#include "history/event_formatters.h"
#include "history/history_test_fakes.h"
#include "history/message_text.h"

namespace {

// Every code whose event text is one message, with that message's English
// text.
const struct {
    uint32_t code;
    // For the mail codes this is only the beginning of the Contents text, since details may follow
    // it.
    const char16_t* english;
} kMessageCodes[] = {
    {0x2110003f, u"Failed to send E-mail."},
    {0x21100040, u"Resend E-mail."},
    {0x21100041, u"Communication timeout."},
    {0x21100042, u"Unable to connect to POP server."},
    {0x21100043, u"Unable to connect to SMTP server."},
    {0x21100044, u"User credentials for POP server failed."},
    {0x21100045, u"SMTP server did not respond."},
    {0x21100046, u"Connection was rejected by SMTP server."},
    {0x21100047, u"SMTP user authentication failed."},
    {0x21100048, u"Other authentication method is required."},
    {0x211000a4, u"Internet connection is disconnected for any reason."},
    {0x21100390, u"Failed to change main tank."},
    {0x211003ee, u"Xr port autoconfig. error"},
    {0x211003ef, u"Xr port transmission buffer overflow"},
    {0x21100bb9, u"Database save failed"},
    {0x21100bef, u"QDX Backup Start."},
    {0x21100bf9, u"Comm Err detected Ic QDX data"},
    {0x213103ec, u"Xr Plus Adptr Comm Err"},
    {0x21310855, u"Out sync. sig error"},
    {0x21310bf0, u"Corrupt QDX data"},
    {0x21310f3d, u"Failed to write HW Sys. data"},
    {0x217203f5, u"A/C error Detection"},
    {0x217203f6, u"A/C error detected"},
    {0x217203f8, u"Equipment error Detection"},
    {0x217203f9, u"Equipment error detected"},
    {0x217403fb, u"Analog upper limit error detected"},
    {0x217403fc, u"Analog lower limit error detected"},
    {0x217807e7, u"Signal on"},
    {0x221003f4, u"A/C error Restoration"},
    {0x221003f7, u"Equipment error Detection"},
    {0x221003fa, u"Equipment error Restoration"},
    {0x221003fd, u"Analog upper limit error Restoration"},
    {0x221003fe, u"Analog lower limit error Restoration"},
    {0x221007e8, u"Signal off"},
    {0x221007e9, u"Forcibly release Emergency stop"},
    {0x221007ea, u"Release Emergency stop"},
    {0x22100bfa, u"Comm Err restored Ic QDX data"},
    {0x24100001, u"Start Up"},
    {0x2410003e, u"E-mail sent."},
    {0x24100097, u"Backup executed."},
    {0x24100098, u"Backup interrupted."},
    {0x241007d2, u"Schedule executed"},
    {0x241007d4, u"Start (Pre-Cool/Heat)"},
    {0x241007dc, u"Ilk Ctrl executed"},
    {0x241007e6, u"Perform Emergency stop"},
    {0x24100817, u"Timer Start"},
    {0x24100818, u"Stopped by Timer Extension"},
    {0x24100835, u"Central Control is enabled."},
    {0x24100836, u"Central Control is disabled."},
    {0x24100845, u"Setback Off"},
    {0x2810001c, u"Area CSV ipt"},
    {0x28100051, u"Web User registered"},
    {0x28100052, u"Web User deleted"},
    {0x28100053, u"Web Pwd modified"},
    {0x2810005c, u"Modify Password for administrator"},
    {0x2810005e, u"Modify Password to release Screen Lock"},
    {0x28100060, u"Modify Password to release HWS Screen Lock"},
    {0x281000a1, u"Internet connection completed"},
    {0x281000a3, u"Internet connection released"},
    {0x28100823, u"Suspend Energy Saving Control"},
    {0x28100824, u"Resume Energy Saving Control"},
    {0x28100bba, u"Group Settings modified"},
    {0x28100bbb, u"Planned energy consumption modified"},
    {0x28100bbc, u"Consumed energy modified"},
    {0x30100453, u"Filter Sign Reset"},
    {0x41101010, u"M16C driv send timeout"},
    {0x41101011, u"M16C rcv buff ovrflow"},
    {0x41101013, u"Xr equipment connection error"},
    {0x41101014, u"Micom Xr buff ovrflow"},
    {0x41101015, u"Unification buff ovrflow"},
    {0x44100fa1, u"Logged in"},
    {0x44100fa2, u"Logged out"},
    {0x44101041, u"Version up executed."},
    {0x4410104b, u"Restore executed."},
    {0x48100fbf, u"Activation enabled"},
    {0x48101006, u"Inactivation executed"},
    {0x48101007, u"Inactivation completed"},
    {0x4810102d, u"Time changed."},
    {0x48101037, u"Layout Screen Data Input"},
    {0x4810107d, u"Data Clear"},
    {0x48101088, u"Modify Power Limit Control Setup"},
    {0x48101327, u"Mgmt. Point added"},
    {0x48101328, u"Mgmt. Point deleted"},
    {0x50101058, u"Leakage Check start"},
    {0x50101059, u"Leakage Check end"},
    {0x5010105a, u"Leakage Check stop"},
};

bool IsMessageKind(EventHandlerKind kind) {
    // Any kind but kFormatter counts as a message kind, so a new value in EventHandlerKind falls
    // on the message side unless it is excluded here.
    return kind != EventHandlerKind::kFormatter;
}

TEST(EventTable, CodesAscendUniqueAndAgreeWithTheirBits) {
    // The high hex digit holds the record class: 2 and 3 carry bit 29, 4 and 5 carry bit 30. The
    // low digit goes with the category: 1 error, 2 release, 4 control, 8 settings. Status rows
    // have 0 there and bit 28 set instead, which gives 0x30 and 0x50.
    const std::set<uint32_t> top_bytes = {0x21, 0x22, 0x24, 0x28, 0x30,
                                          0x41, 0x42, 0x44, 0x48, 0x50};
    for (int32_t i = 0; i < kEventTableSize; ++i) {
        const EventTableEntry_t& e = kEventTable[i];
        SCOPED_TRACE(testing::Message() << std::hex << e.code);
        if (i > 0) {
            // Strictly less, so equal codes fail as well. Of two rows with one code the lookup
            // would return only the row indexed first, and the other could not be reached.
            EXPECT_LT(kEventTable[i - 1].code, e.code);
        }
        EXPECT_EQ(top_bytes.count(e.code >> 24), 1u);
        // Exactly one record class, exactly one category, and the category
        // column is the one of the bits.
        EXPECT_NE((e.code >> 29) & 1, (e.code >> 30) & 1);
        CKroHistoryInfo record(e.code);
        EXPECT_EQ(record.GetCategory(), e.category);
        EXPECT_NE(e.category, 0u);
        EXPECT_NE(e.category, kHistoryCategoryOther);
        // The number text is the one of the low 16 bits.
        CBasicStr<char16_t> number;
        // The low 16 bits, read as a decimal number, give the text: 0x2110003f ends in 0x003f = 63
        // and is A063, while 0x211003ed ends in 0x03ed = 1005 and is B005. The thousands choose
        // the letter, the rest the three digits.
        EXPECT_TRUE(record.GetEventNoText(number));
        EXPECT_EQ(U(number), e.number);
        // The addresses are compared, so the lookup has to return this very row and not one with
        // equal contents.
        EXPECT_EQ(FindEventEntry(e.code), &e);
    }
}

TEST(EventTable, CodesBesideTheTableFindNothing) {
    // The neighbours of every code, and the ends of the range, unless they
    // are codes of the table themselves.
    std::set<uint32_t> codes;
    for (const EventTableEntry_t& e : kEventTable) {
        codes.insert(e.code);
    }
    std::vector<uint32_t> asked = {0, 1, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
    for (const uint32_t code : codes) {
        // Each step changes a different byte of the code. 0x2110003f + 0x1000000 = 0x2210003f
        // keeps the number 63 but turns an error into a release, and it must not be found, because
        // codes are compared whole.
        for (const uint32_t bit : {1u, 0x100u, 0x10000u, 0x1000000u}) {
            asked.push_back(code + bit);
            asked.push_back(code - bit);
        }
    }
    for (const uint32_t code : asked) {
        // Some neighbours are listed themselves, such as 0x2110003f + 1 = 0x21100040, and are
        // passed over. For the others the search has to reach an empty place of the index, which
        // is what ends it with null.
        if (codes.count(code) == 0) {
            EXPECT_EQ(FindEventEntry(code), nullptr) << std::hex << code;
        }
    }
}

TEST(EventTable, HandlersAndFormatterSlots) {
    int32_t message_codes = 0;
    int32_t with_extras = 0;
    int32_t formatter_codes = 0;
    std::set<int32_t> slots_used;
    for (const EventTableEntry_t& e : kEventTable) {
        SCOPED_TRACE(testing::Message() << std::hex << e.code);
        if (IsMessageKind(e.handler.kind)) {
            ++message_codes;
            with_extras += e.handler.kind != EventHandlerKind::kMessage ? 1 : 0;
            EXPECT_GE(e.handler.message, 0);
            EXPECT_EQ(e.handler.slot, -1);
            continue;
        }
        ++formatter_codes;
        EXPECT_EQ(e.handler.message, -1);
        // The range is asserted, not just expected, because the slot is used as an index into
        // kEventFormatters below.
        ASSERT_GE(e.handler.slot, 0);
        ASSERT_LT(e.handler.slot, kEventFormatterCount);
        slots_used.insert(e.handler.slot);
        // A slot names the lowest code that leads to it.
        const FormatterSlot_t& slot = kEventFormatters[e.handler.slot];
        // The two checks work together: the slot's code is no higher than any code that leads to
        // the slot, and it leads there itself, so it is the lowest. Slot 47 serves 0x213203f0,
        // 0x217203f2 and 0x221003f1 and has to name 0x213203f0.
        EXPECT_LE(slot.code, e.code);
        const EventTableEntry_t* lowest = FindEventEntry(slot.code);
        ASSERT_NE(lowest, nullptr);
        EXPECT_EQ(lowest->handler.slot, e.handler.slot);
    }
    EXPECT_EQ(kEventTableSize, 249);
    // Message and formatter codes add up to the whole table: 86 + 163 = 249.
    EXPECT_EQ(message_codes, 86);
    EXPECT_EQ(with_extras, 41);
    EXPECT_EQ(formatter_codes, 163);
    // The slots are already known to lie in range, so as many different ones as there are
    // formatters means that no slot is left without a code. The 163 codes share 154 slots, hence 9
    // of them lead to a slot that another code uses too.
    EXPECT_EQ(static_cast<int32_t>(slots_used.size()), kEventFormatterCount);
    // The slots come family by family.
    for (int32_t s = 1; s < kEventFormatterCount; ++s) {
        // Compares by the order of declaration in FormatterFamily, so reordering that enum also
        // calls for reordering the slots.
        EXPECT_LE(kEventFormatters[s - 1].family, kEventFormatters[s].family) << s;
    }
}

class EventMessages : public HistoryFixture {};

TEST_F(EventMessages, EveryMessageCodeShowsItsMessage) {
    // The preferences are left at their defaults, and the expected texts rely on these giving
    // English.
    UserPrefs_t english;
    int32_t checked = 0;
    for (const auto& c : kMessageCodes) {
        const EventTableEntry_t* e = FindEventEntry(c.code);
        ASSERT_NE(e, nullptr) << std::hex << c.code;
        ASSERT_TRUE(IsMessageKind(e->handler.kind)) << std::hex << c.code;
        CKroHistoryInfo record(c.code);
        HistoryTexts_t texts;
        ASSERT_TRUE(FormatHistoryEvent(texts, record, english)) << std::hex << c.code;
        const std::u16string contents = U(texts.contentsText);
        const std::u16string message = c.english;
        if (e->handler.kind == EventHandlerKind::kMessageMail) {
            // Only the beginning is compared, because mail details are appended to the same text.
            // A text shorter than the message makes substr return what there is, and the
            // comparison fails without an exception.
            EXPECT_EQ(contents.substr(0, message.size()), message) << std::hex << c.code;
        } else {
            EXPECT_EQ(contents, message) << std::hex << c.code;
        }
        ++checked;
    }
    // The same number is expected in HandlersAndFormatterSlots. A new message row in the table
    // needs an entry in kMessageCodes and raises both.
    EXPECT_EQ(checked, 86);
}

TEST_F(EventMessages, TextsBesideTheMessageAreTheWholeTextsButTheMessage) {
    // Every code of the table about a point: the message is
    // left apart exactly where it is the whole Contents text (every message
    // kind but the mail failure's), and with it the texts are the whole ones.
    UserPrefs_t english;
    for (const EventTableEntry_t& e : kEventTable) {
        CKroHistoryInfo record = PointEventRecord(e.code);
        record.value1 = 7;
        HistoryTexts_t whole;
        // A record can be rejected, as when its slot holds no formatter. The result is kept
        // because both calls have to agree on it, and the texts are compared in that case too.
        const bool made = FormatHistoryEvent(whole, record, english);
        HistoryTexts_t beside;
        // Neither a message number nor the -1 for no message, so a call that leaves the value
        // unwritten is noticed.
        int32_t message = -2;
        ASSERT_EQ(FormatHistoryEventBesideMessage(beside, record, english, &message), made)
            << std::hex << e.code;
        const bool apart =
            IsMessageKind(e.handler.kind) && e.handler.kind != EventHandlerKind::kMessageMail;
        EXPECT_EQ(message, apart ? e.handler.message : -1) << std::hex << e.code;
        if (apart) {
            EXPECT_EQ(U(beside.contentsText), u"") << std::hex << e.code;
            // Puts the message back where it was left out, so that the comparisons below hold for
            // both cases. For 0x30100453 the message is 144, and Contents becomes "Filter Sign
            // Reset" again.
            SetMessageText(beside.contentsText, english, message);
        }
        EXPECT_EQ(U(beside.contentsText), U(whole.contentsText)) << std::hex << e.code;
        EXPECT_EQ(U(beside.portText), U(whole.portText)) << std::hex << e.code;
        EXPECT_EQ(U(beside.addressText), U(whole.addressText)) << std::hex << e.code;
        EXPECT_EQ(U(beside.idText), U(whole.idText)) << std::hex << e.code;
        EXPECT_EQ(U(beside.codeText), U(whole.codeText)) << std::hex << e.code;
    }
}

}  // namespace
