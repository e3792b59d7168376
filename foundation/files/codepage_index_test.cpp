/*
 * Checks the four code-page tables first and then the indexes built from them. The table tests fix
 * the sizes, the order and selected characters; the index test then compares each lookup with the
 * table it came from, over the full 16-bit range. The order is the base of it all: because codes
 * ascend, the first pair holding a character is also its lowest code, which is what the index
 * promises.
 */
#include "foundation/files/codepage_index.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// What one table must contain. pairs is two_byte_codes plus the 256 one-byte entries, as in 7980 =
// 7724 + 256 for Shift-JIS. The lead bounds are inclusive and go unused for Windows-1252, which
// has no pair past the first 256.
struct TableCase {
    CodePage page;
    const char* name;
    size_t pairs;
    size_t two_byte_codes;
    int lowest_lead;
    int highest_lead;
};

const TableCase kTables[] = {
    {CodePage::kWindows1252, "Windows-1252", 256, 0, 0, 0},
    {CodePage::kShiftJis, "Shift-JIS", 7980, 7724, 0x81, 0xFC},
    {CodePage::kGb, "GB", 22047, 21791, 0x81, 0xFE},
    {CodePage::kKsc, "KSC", 17304, 17048, 0x81, 0xFD},
};

// The reference lookup: the first pair, in table order, holding the character.
uint16_t LinearCodeOf(const CodePageTable& table, char16_t character) {
    for (size_t i = 0; i < table.count; ++i) {
        if (table.pairs[i].character == character) {
            return table.pairs[i].code;
        }
    }
    // The same answer as CodeOf for a character that stands nowhere. Character 0 also gives 0, but
    // by being found in the first pair.
    return 0;
}

TEST(CodePageTableTest, CountsOrderAndLeadBytes) {
    for (const TableCase& t : kTables) {
        SCOPED_TRACE(t.name);
        const CodePageTable table = CodePageTableOf(t.page);
        ASSERT_EQ(table.count, t.pairs);
        // Every byte value has a pair, even one without a character, so pair number and code agree
        // here and a byte can index the table directly.
        for (size_t i = 0; i < 256; ++i) {
            ASSERT_EQ(table.pairs[i].code, i);
        }
        EXPECT_EQ(table.pairs[0].character, 0);
        size_t two_byte = 0;
        // Starting at 256 keeps i - 1 valid and compares the first two-byte code with 0xFF.
        // Strictly greater also rules out a code listed twice.
        for (size_t i = 256; i < table.count; ++i) {
            const uint16_t code = table.pairs[i].code;
            ASSERT_GT(code, table.pairs[i - 1].code) << "at pair " << i;
            ++two_byte;
            EXPECT_GE(code >> 8, t.lowest_lead);
            EXPECT_LE(code >> 8, t.highest_lead);
            EXPECT_NE(table.pairs[i].character, 0) << std::hex << code;
        }
        EXPECT_EQ(two_byte, t.two_byte_codes);
    }
}

TEST(CodePageTableTest, SingleBytes) {
    const auto character = [](CodePage page, int byte) {
        return CodePageTableOf(page).pairs[byte].character;
    };
    // AsciiAsItself rests on this: with these bytes standing for themselves, the lowest code of
    // each such character is its own value, so the converter may copy runs of them in all four
    // pages.
    for (int b = 0x01; b <= 0x7F; ++b) {
        for (const TableCase& t : kTables) {
            EXPECT_EQ(character(t.page, b), b) << t.name << " byte " << b;
        }
    }
    for (int b = 0x80; b <= 0xFF; ++b) {
        const bool undefined = b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
        EXPECT_EQ(character(CodePage::kWindows1252, b) == 0, undefined) << b;
        const bool katakana = b >= 0xA1 && b <= 0xDF;
        // The katakana bytes map in one straight run, so 0xB1 gives 0xFF61 + 0x10 = 0xFF71. The
        // other bytes of this half, lead bytes among them, have no character of their own.
        EXPECT_EQ(character(CodePage::kShiftJis, b), katakana ? 0xFF61 + (b - 0xA1) : 0) << b;
        EXPECT_EQ(character(CodePage::kGb, b), b == 0x80 ? 0x20AC : 0) << b;
        EXPECT_EQ(character(CodePage::kKsc, b), 0) << b;
    }
    EXPECT_EQ(character(CodePage::kWindows1252, 0x80), 0x20AC);
    EXPECT_EQ(character(CodePage::kWindows1252, 0xE9), 0x00E9);
}

TEST(CodePageTableTest, ShiftJisLeavesOutUserAreaAndShadowsIbmRows) {
    const CodePageTable table = CodePageTableOf(CodePage::kShiftJis);
    const CodePageIndex& index = CodePageIndexOf(CodePage::kShiftJis);
    size_t ibm_rows = 0;
    for (size_t i = 256; i < table.count; ++i) {
        const int lead = table.pairs[i].code >> 8;
        EXPECT_FALSE(lead >= 0xF0 && lead <= 0xF9) << std::hex << table.pairs[i].code;
        if (lead >= 0xFA) {
            ++ibm_rows;
            // A character in these rows must also stand under a smaller code, so the index never
            // gives a code with a lead of 0xFA or above.
            EXPECT_LT(index.CodeOf(table.pairs[i].character), table.pairs[i].code)
                << std::hex << table.pairs[i].code;
        }
    }
    // Without this the test would pass unnoticed if the table had lost these rows and the check
    // above never ran.
    EXPECT_GT(ibm_rows, 0u);
}

// The index gives every character its lowest code and every code its
// character: the same answers as searching the table from its first pair;
// and every character the bytes of that code.
TEST(CodePageIndexTest, MatchesTableSearch) {
    for (const TableCase& t : kTables) {
        SCOPED_TRACE(t.name);
        const CodePageTable table = CodePageTableOf(t.page);
        const CodePageIndex& index = CodePageIndexOf(t.page);
        std::vector<bool> in_table(65536, false);
        std::vector<bool> has_code(65536, false);
        for (size_t i = 0; i < table.count; ++i) {
            const CodePagePair& pair = table.pairs[i];
            has_code[pair.code] = true;
            ASSERT_EQ(index.CharacterOf(pair.code), pair.character);
            // Character 0 marks a code without a character, such as byte 0x81 in Windows-1252, so
            // such a pair must not count as a place where a character stands.
            if (pair.character == 0) {
                continue;
            }
            in_table[pair.character] = true;
            const uint16_t lowest = index.CodeOf(pair.character);
            // Taken over all pairs, the two checks prove the minimum: the code is no larger than
            // any that holds the character, and it does hold it.
            ASSERT_LE(lowest, pair.code);
            ASSERT_EQ(index.CharacterOf(lowest), pair.character);
        }
        for (uint32_t c = 0; c < 65536; ++c) {
            if (!has_code[c]) {
                ASSERT_EQ(index.CharacterOf(static_cast<uint16_t>(c)), 0) << c;
            }
            // Character 0 is never entered in in_table, so its code is checked to be 0 here as
            // well.
            if (!in_table[c]) {
                ASSERT_EQ(index.CodeOf(static_cast<char16_t>(c)), 0) << c;
            }
            // The bytes written for a character: its lowest code, lead byte
            // first, or "?" where it has none.
            const uint16_t code = index.CodeOf(static_cast<char16_t>(c));
            // The lead byte ends up in the low half because the converter writes that half first:
            // code 0xED40 becomes 0x40ED, written as ED, then 40.
            const uint16_t bytes = code == 0 ? uint16_t{'?'}
                                   : code > 0xFF
                                       ? static_cast<uint16_t>((code >> 8) | (code & 0xFF) << 8)
                                       : code;
            ASSERT_EQ(index.BytesOf(static_cast<char16_t>(c)), bytes) << c;
        }
        // A sample against the literal search, duplicates of Shift-JIS included.
        for (uint32_t c = 0; c < 65536; c += 61) {
            ASSERT_EQ(index.CodeOf(static_cast<char16_t>(c)),
                      LinearCodeOf(table, static_cast<char16_t>(c)))
                << c;
        }
    }
    // Fixed answers that depend on no walk through the table. All three leads lie below 0xFA,
    // where the rows of repeated characters begin.
    EXPECT_EQ(CodePageIndexOf(CodePage::kShiftJis).CodeOf(u'\u7E8A'), 0xED40);
    EXPECT_EQ(CodePageIndexOf(CodePage::kShiftJis).CodeOf(u'\uFFE2'), 0x81CA);
    EXPECT_EQ(CodePageIndexOf(CodePage::kShiftJis).CodeOf(u'\u2160'), 0x8754);
}

}  // namespace
