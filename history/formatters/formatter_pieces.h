// What the table-driven formatters share beside the rows of
// formatter_rows.h: a text given as a list of message pieces with stand-ins
// for the record's values, a value of the record that chooses one such
// list, and the detail texts a row names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "foundation/messages/user_prefs.h"
#include "history/formatters/formatter_rows.h"
#include "history/history_info.h"
#include "history/history_texts.h"
#include "history/message_text.h"

inline constexpr int32_t kMaxMessagePieces = 6;
// Stand-ins that any piece list may hold for the record's values: the
// numbers as plain decimals, valueText as it stands.  A family's own
// stand-ins are kFirstFamilyPiece and below.
inline constexpr int32_t kPieceValue1 = -1;
inline constexpr int32_t kPieceValue2 = -2;
inline constexpr int32_t kPiecePointType = -3;
inline constexpr int32_t kPieceTargetId = -4;
inline constexpr int32_t kPieceValueText = -5;
inline constexpr int32_t kFirstFamilyPiece = -16;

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
    kPoint,              // FillPointDetails: Port, Address and ID
    kPort,               // the Port text alone
    kPointWithCode,      // FillPointDetailsWithCode: Port, Address, ID and Code
    kPointWithoutId,     // FillPointDetails with the ID emptied again: Port and Address
    kRawAddress,         // FillPointDetailsRawAddress: Port, and the address as a number
    kPointUnlessBacnet,  // FillPointDetails; a BACnet point keeps only its ID
    kAddressValue1,      // Address = value1, plain decimal
};

// Appends a list of pieces in order: a number above 0 is a message, 0 ends
// the list (message 0 is the empty text, never a piece), and a number below
// 0 stands for a value of the record, which append_value(text, piece)
// appends.
template <class AppendValue>
void AppendPieces(CBasicStr<char16_t>& text, const UserPrefs_t& prefs,
                  std::span<const int32_t> pieces, AppendValue&& append_value) {
    for (const int32_t piece : pieces) {
        if (piece == 0) {
            return;
        }
        if (piece > 0) {
            AppendMessageText(text, prefs, piece);
        } else {
            append_value(text, piece);
        }
    }
}

// Appends the value a shared stand-in names; false, with nothing appended,
// for any other piece.
bool AppendRecordValue(CBasicStr<char16_t>& text, const CKroHistoryInfo& record, int32_t piece);

// Appends the pieces in the preferences' language.
void AppendMessagePieces(CBasicStr<char16_t>& text, const UserPrefs_t& prefs,
                         const CKroHistoryInfo& record, const MessagePieces_t& pieces);

// The pieces the list names for the value, or null.
const MessagePieces_t* FindPieceChoice(PieceChoiceList list, int32_t value);

// Fills the named detail texts; true.
bool FillFormatterDetails(FormatterDetails details, const CKroHistoryInfo& record,
                          HistoryTexts_t& texts);

// A row of a family whose event text is one list of pieces and whose detail
// texts one FormatterDetails names.
template <size_t N>
struct PieceRow_t {
    uint32_t code;
    int32_t pieces[N];
    FormatterDetails details;
};

// Fills the texts of the record by the row that serves its code: the pieces,
// the shared stand-ins' values and append_value(text, prefs, record, piece)
// for the family's own, then the details; false, with nothing written, when
// no row serves the code.
template <size_t N, size_t R, class AppendValue>
bool FormatByPieceRow(const PieceRow_t<N> (&rows)[R], HistoryTexts_t& texts,
                      const CKroHistoryInfo& record, const UserPrefs_t& prefs,
                      AppendValue&& append_value) {
    const PieceRow_t<N>* row = FindFormatterRow(rows, record.eventCode);
    if (row == nullptr) {
        return false;
    }
    AppendPieces(texts.contentsText, prefs, row->pieces,
                 [&](CBasicStr<char16_t>& text, int32_t piece) {
                     if (!AppendRecordValue(text, record, piece)) {
                         append_value(text, prefs, record, piece);
                     }
                 });
    return FillFormatterDetails(row->details, record, texts);
}
