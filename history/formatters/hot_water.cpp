#include "history/formatters/hot_water.h"

#include "foundation/files/codepage_text.h"
#include "foundation/format/name_format.h"
#include "history/event_details.h"
#include "history/formatters/formatter_pieces.h"
#include "history/message_text.h"

namespace {

// A piece of an event text: a message number (above 0) or one of these
// stand-ins for a value of the record; 0 closes a shorter list.
enum Piece : int32_t {
    // The equipment slot of kind value1, index value2.
    kEquipment = kFirstFamilyPiece,
    // The new state, the number in valueText.
    kForcedState = kFirstFamilyPiece - 1,
    // The operation mode in value1.
    kOperationMode = kFirstFamilyPiece - 2,
    // The control selection in value1.
    kControlSelection = kFirstFamilyPiece - 3,
};

// A head, a bracketed value.
using HotWaterRow = PieceRow_t<4>;

constexpr int32_t kOpen = kMessageOpen;
constexpr int32_t kClose = kMessageClose;

constexpr int32_t kEquipmentErrorDetected = 4173;     // "Equipment error detected"
constexpr int32_t kEquipmentErrorRestoration = 4174;  // "Equipment error Restoration"
constexpr int32_t kCommunicationError = 1984;         // "Communication error detected"
constexpr int32_t kCommunicationRestored = 1992;      // "Communication restored"

using enum FormatterDetails;

// By code, as the event table lists them.
constexpr HotWaterRow kHotWaterRows[] = {
    {0x21100770, {kCommunicationError, kOpen, kEquipment, kClose}, kPointWithCode},      // B904
    {0x2172076e, {kEquipmentErrorDetected, kOpen, kEquipment, kClose}, kPointWithCode},  // B902
    {0x2210076f, {kEquipmentErrorRestoration, kOpen, kEquipment, kClose}, kPoint},       // B903
    {0x22100771, {kCommunicationRestored, kOpen, kEquipment, kClose}, kPoint},           // B905
    {0x3010079f, {kOperationMode}, kPoint},                                              // B951
    {0x4110132f, {kCommunicationError, kOpen, kEquipment, kClose}, kPointWithCode},      // E911
    {0x42101330, {kCommunicationRestored, kOpen, kEquipment, kClose}, kPoint},           // E912
    {0x48101326, {kForcedState, kOpen, kEquipment, kClose}, kPoint},                     // E902
    {0x48101331, {4696, kOpen, kControlSelection, kClose}, kNone},  // E913 "HWS Control Select"
};

// The value lists; a value they do not name shows nothing.
constexpr ChoiceText_t kForcedStates[] = {
    {0, 1982},  // Normal
    {1, 3182},  // Forced Stop
    {3, 4658},  // Forced Start
};
constexpr ChoiceText_t kOperationModes[] = {
    {0, 110},   // Stop
    {1, 4573},  // Schedule On
    {3, 4574},  // Full Store On
};
constexpr ChoiceText_t kControlSelections[] = {
    {0, 4698},  // All Control
    {1, 4697},  // Individual Control
};

void AppendValue(CBasicStr<char16_t>& text, const UserPrefs_t& prefs, const CKroHistoryInfo& record,
                 int32_t piece) {
    switch (static_cast<Piece>(piece)) {
        case kEquipment:
            text += FormatHwsEquipName(record.value1, record.value2, prefs);
            return;
        case kForcedState:
            AppendChoiceText(text, prefs, kForcedStates, WideToInt(ValueTextOf(record)));
            return;
        case kOperationMode:
            AppendChoiceText(text, prefs, kOperationModes, record.value1);
            return;
        case kControlSelection:
            AppendChoiceText(text, prefs, kControlSelections, record.value1);
            return;
    }
}

}  // namespace

bool FormatHotWater(HistoryTexts_t& texts, const CKroHistoryInfo& record,
                    const UserPrefs_t& prefs) {
    return FormatByPieceRow(kHotWaterRows, texts, record, prefs, AppendValue);
}
