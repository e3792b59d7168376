// What the table-driven event formatters share: a text given as a short list
// of message pieces, a value of the record that chooses one such list, the
// detail texts a row names, and the row of a family's table that serves a
// record's event code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "foundation/messages/user_prefs.h"
#include "history/history_info.h"
#include "history/history_texts.h"

inline constexpr int32_t kMaxMessagePieces = 6;
// Stands in a piece list for the record's value2 as plain decimal.
inline constexpr int32_t kPieceValue2 = -2;

// Message numbers appended in order; the first 0 ends the list (message 0
// is the empty text, never a piece).
struct MessagePieces_t {
    int32_t numbers[kMaxMessagePieces] = {};
};

// One entry of a choice list: a value of the record and its pieces.
struct ChoiceText_t {
    int32_t value;
    MessagePieces_t pieces;
};
using ChoiceList = std::span<const ChoiceText_t>;

// The detail texts a formatter fills after its event text.
enum class FormatterDetails : uint8_t {
    kNone,
    kPoint,  // FillPointDetails: Port, Address and ID
    kPort,   // the Port text alone
};

// Appends the pieces in the preferences' language.
void AppendMessagePieces(CBasicStr<char16_t>& text, const UserPrefs_t& prefs,
                         const CKroHistoryInfo& record, const MessagePieces_t& pieces);

// The pieces the list names for the value, or null.
const MessagePieces_t* FindChoice(ChoiceList list, int32_t value);

// Fills the named detail texts; true.
bool FillFormatterDetails(FormatterDetails details, const CKroHistoryInfo& record,
                          HistoryTexts_t& texts);

// The row of a family's table that serves the code (each row answers
// Serves), or null.
template <class Row, size_t N>
const Row* FindFormatterRow(const Row (&rows)[N], uint32_t code) {
    for (const Row& row : rows) {
        if (row.Serves(code)) {
            return &row;
        }
    }
    return nullptr;
}
