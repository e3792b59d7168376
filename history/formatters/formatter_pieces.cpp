#include "history/formatters/formatter_pieces.h"

#include "history/event_details.h"
#include "history/message_text.h"

bool AppendRecordValue(CBasicStr<char16_t>& text, const CKroHistoryInfo& record, int32_t piece) {
    switch (piece) {
        case kPieceValue1:
            AppendDecimalText(text, record.value1);
            return true;
        case kPieceValue2:
            AppendDecimalText(text, record.value2);
            return true;
        case kPiecePointType:
            AppendDecimalText(text, record.pointType);
            return true;
        case kPieceTargetId:
            AppendDecimalText(text, record.targetId);
            return true;
        case kPieceValueText:
            text += ValueTextOf(record);
            return true;
        // False sends the piece on to the family: -16, the first family piece, matches no case
        // here.
        default:
            return false;
    }
}

void AppendMessagePieces(CBasicStr<char16_t>& text, const UserPrefs_t& prefs,
                         const CKroHistoryInfo& record, const MessagePieces_t& pieces) {
    AppendPieces(text, prefs, pieces.numbers, [&](CBasicStr<char16_t>& out, int32_t piece) {
        AppendRecordValue(out, record, piece);
    });
}

// The first match wins if a value is listed twice. The result points into the list's own storage,
// so that must outlive it.
const MessagePieces_t* FindPieceChoice(PieceChoiceList list, int32_t value) {
    for (const PieceChoice_t& choice : list) {
        if (choice.value == value) {
            return &choice.pieces;
        }
    }
    return nullptr;
}

bool FillFormatterDetails(FormatterDetails details, const CKroHistoryInfo& record,
                          HistoryTexts_t& texts) {
    switch (details) {
        case FormatterDetails::kPoint:
            return FillPointDetails(record, texts);
        case FormatterDetails::kPort:
            record.GetPortText(texts.portText);
            return true;
        case FormatterDetails::kPointWithCode:
            return FillPointDetailsWithCode(record, texts);
        case FormatterDetails::kPointWithoutId:
            FillPointDetails(record, texts);
            // Must follow the fill, which writes the ID along with Port and Address.
            texts.idText.Empty();
            return true;
        case FormatterDetails::kRawAddress:
            return FillPointDetailsRawAddress(record, texts);
        case FormatterDetails::kPointUnlessBacnet:
            FillPointDetails(record, texts);
            if (IsBacnetDispType(record.pointType)) {
                texts.portText.Empty();
                texts.addressText.Empty();
            }
            return true;
        case FormatterDetails::kAddressValue1:
            SetDecimalText(texts.addressText, record.value1);
            return true;
        case FormatterDetails::kNone:
            break;
    }
    return true;
}
