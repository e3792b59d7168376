#include "history/formatters/formatter_pieces.h"

#include "history/event_details.h"
#include "history/message_text.h"

void AppendMessagePieces(CBasicStr<char16_t>& text, const UserPrefs_t& prefs,
                         const CKroHistoryInfo& record, const MessagePieces_t& pieces) {
    for (const int32_t number : pieces.numbers) {
        if (number == 0) {
            break;
        }
        if (number == kPieceValue2) {
            AppendDecimalText(text, record.value2);
        } else {
            AppendMessageText(text, prefs, number);
        }
    }
}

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
        case FormatterDetails::kNone:
            break;
    }
    return true;
}
