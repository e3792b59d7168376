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

extern const MessageTable_t kJapaneseMessageRows;
extern const MessageTable_t kChineseMessageRows;
extern const MessageTable_t kEnglishMessageRows;
extern const MessageTable_t kFrenchMessageRows;
extern const MessageTable_t kGermanMessageRows;
extern const MessageTable_t kItalianMessageRows;
extern const MessageTable_t kSpanishMessageRows;
extern const MessageTable_t kKoreanMessageRows;
extern const MessageTable_t kDutchMessageRows;
extern const MessageTable_t kPortugueseMessageRows;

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
