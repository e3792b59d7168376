// What the two-state, choice-list and temperature formatters share beside
// the rows of formatter_rows.h: a text given as a short list of message
// pieces, a value of the record that chooses one such list, and the detail
// texts a row names.
#pragma once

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

// One entry of a choice list whose texts are pieces: a value of the record
// and its pieces.
struct PieceChoice_t {
    int32_t value;
    MessagePieces_t pieces;
};
using PieceChoiceList = std::span<const PieceChoice_t>;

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
const MessagePieces_t* FindPieceChoice(PieceChoiceList list, int32_t value);

// Fills the named detail texts; true.
bool FillFormatterDetails(FormatterDetails details, const CKroHistoryInfo& record,
                          HistoryTexts_t& texts);
