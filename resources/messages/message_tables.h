// The row format of the built-in message tables and the ten tables
// themselves (their data lives in resources/messages/, one file a language).
#pragma once

#include <cstdint>

// One row: reserved (always 0), the message number, the text.  The number
// -1 marks the end row; a null text reads as an empty text.
struct StringRow_t {
    int32_t reserved;
    int32_t number;
    const char16_t* text;
};

// Message numbers run from 0 to kMessageCount - 1 in every table.
inline constexpr int32_t kMessageCount = 4762;
// The one message without a text in every table.
inline constexpr int32_t kMessageWithoutText = kMessageCount - 1;
// Rows of a table: one per message number and the end row.
inline constexpr int32_t kMessageTableRows = kMessageCount + 1;

using MessageTable_t = StringRow_t[kMessageTableRows];

// True when the table holds the rows 0 .. kMessageCount - 1 in order, each
// with reserved 0 and a text except the message without text, followed by
// the end row.  The table data is checked with it when it is compiled, so a
// replaced table file cannot break the catalogue's shape.
constexpr bool IsWellFormedMessageTable(const MessageTable_t& rows) {
    for (int32_t i = 0; i < kMessageCount; ++i) {
        if (rows[i].reserved != 0 || rows[i].number != i) {
            return false;
        }
        if ((rows[i].text == nullptr) != (i == kMessageWithoutText)) {
            return false;
        }
    }
    return rows[kMessageCount].number == -1;
}

// A built-in table as the program holds it: every row's text one after the
// other, each ended by a 0, and for each row the position of its text there
// (kNoMessageText for a row without one).  The numbers and the reserved
// fields are the well-formed table's, so they are not stored.  It holds no
// pointer, so loading the program has nothing of it to relocate.  Row i
// holds message i, so a text is found by its number straight in the packed
// form, which stays read-only data of the program.
struct PackedMessageTable_t {
    const char16_t* texts;
    const uint32_t* text_offsets;  // kMessageTableRows of them
};

inline constexpr uint32_t kNoMessageText = UINT32_MAX;

// The text of row 0 .. kMessageTableRows - 1 of the packed table where it
// lies in the table's texts; null for the row without a text.
inline const char16_t* PackedRowText(const PackedMessageTable_t& table, int32_t row) {
    const uint32_t offset = table.text_offsets[row];
    return offset == kNoMessageText ? nullptr : table.texts + offset;
}

// Writes the kMessageTableRows rows of the packed table to rows: row i is
// {0, i, its text} and the end row {0, -1, its text}; the texts point into
// the packed table's texts.
void UnpackMessageTable(const PackedMessageTable_t& table, StringRow_t* rows);

PackedMessageTable_t GetJapaneseMessageTable();
PackedMessageTable_t GetChineseMessageTable();
PackedMessageTable_t GetEnglishMessageTable();
PackedMessageTable_t GetFrenchMessageTable();
PackedMessageTable_t GetGermanMessageTable();
PackedMessageTable_t GetItalianMessageTable();
PackedMessageTable_t GetSpanishMessageTable();
PackedMessageTable_t GetKoreanMessageTable();
PackedMessageTable_t GetDutchMessageTable();
PackedMessageTable_t GetPortugueseMessageTable();
