// The ten built-in message tables in their packed form, made from the rows
// of the table files when compiling; the checks below refuse a file whose
// rows are not the full set in order.
#include "resources/messages/message_tables.h"

#include <cstddef>

#include "resources/messages/message_rows.h"

namespace {

static_assert(IsWellFormedMessageTable(kJapaneseRows), "japanese.inc");
static_assert(IsWellFormedMessageTable(kChineseRows), "chinese.inc");
static_assert(IsWellFormedMessageTable(kEnglishRows), "english.inc");
static_assert(IsWellFormedMessageTable(kFrenchRows), "french.inc");
static_assert(IsWellFormedMessageTable(kGermanRows), "german.inc");
static_assert(IsWellFormedMessageTable(kItalianRows), "italian.inc");
static_assert(IsWellFormedMessageTable(kSpanishRows), "spanish.inc");
static_assert(IsWellFormedMessageTable(kKoreanRows), "korean.inc");
static_assert(IsWellFormedMessageTable(kDutchRows), "dutch.inc");
static_assert(IsWellFormedMessageTable(kPortugueseRows), "portuguese.inc");

constexpr std::size_t TextLength(const char16_t* text) {
    std::size_t length = 0;
    while (text[length] != 0) {
        ++length;
    }
    return length;
}

// The code units the packed texts of the rows take, each text's ending 0
// included.
constexpr std::size_t PackedTextUnits(const MessageTable_t& rows) {
    std::size_t units = 0;
    for (const StringRow_t& row : rows) {
        if (row.text != nullptr) {
            units += TextLength(row.text) + 1;
        }
    }
    return units;
}

template <std::size_t kUnits>
struct PackedTexts_t {
    char16_t texts[kUnits] = {};
    uint32_t text_offsets[kMessageTableRows] = {};
};

template <std::size_t kUnits>
consteval PackedTexts_t<kUnits> PackTexts(const MessageTable_t& rows) {
    static_assert(kUnits < kNoMessageText, "the texts of a table fit 32-bit positions");
    PackedTexts_t<kUnits> packed;
    std::size_t used = 0;
    for (int32_t i = 0; i < kMessageTableRows; ++i) {
        const char16_t* text = rows[i].text;
        if (text == nullptr) {
            packed.text_offsets[i] = kNoMessageText;
            continue;
        }
        packed.text_offsets[i] = static_cast<uint32_t>(used);
        do {
            packed.texts[used++] = *text;
        } while (*text++ != 0);
    }
    return packed;
}

// The packed form of a table's rows: the texts as units of the program's
// read-only data, made once, when the program is compiled.
template <const MessageTable_t& kRows>
PackedMessageTable_t Packed() {
    // The end row's fields besides its text are not stored: the unpacked end
    // row is {0, -1, text}.
    static_assert(kRows[kMessageCount].reserved == 0, "the end row's reserved field is 0");
    static constexpr PackedTexts_t<PackedTextUnits(kRows)> kPacked =
        PackTexts<PackedTextUnits(kRows)>(kRows);
    return {kPacked.texts, kPacked.text_offsets};
}

}  // namespace

void UnpackMessageTable(const PackedMessageTable_t& table, StringRow_t* rows) {
    for (int32_t i = 0; i < kMessageTableRows; ++i) {
        rows[i].reserved = 0;
        rows[i].number = i < kMessageCount ? i : -1;
        rows[i].text = PackedRowText(table, i);
    }
}

PackedMessageTable_t GetJapaneseMessageTable() {
    return Packed<kJapaneseRows>();
}
PackedMessageTable_t GetChineseMessageTable() {
    return Packed<kChineseRows>();
}
PackedMessageTable_t GetEnglishMessageTable() {
    return Packed<kEnglishRows>();
}
PackedMessageTable_t GetFrenchMessageTable() {
    return Packed<kFrenchRows>();
}
PackedMessageTable_t GetGermanMessageTable() {
    return Packed<kGermanRows>();
}
PackedMessageTable_t GetItalianMessageTable() {
    return Packed<kItalianRows>();
}
PackedMessageTable_t GetSpanishMessageTable() {
    return Packed<kSpanishRows>();
}
PackedMessageTable_t GetKoreanMessageTable() {
    return Packed<kKoreanRows>();
}
PackedMessageTable_t GetDutchMessageTable() {
    return Packed<kDutchRows>();
}
PackedMessageTable_t GetPortugueseMessageTable() {
    return Packed<kPortugueseRows>();
}
