#include "history/formatters/power_metering.h"

#include "foundation/format/number_format.h"
#include "foundation/strings/text_helpers.h"
#include "foundation/time/utl_time.h"
#include "history/formatters/formatter_pieces.h"
#include "history/message_text.h"

namespace {

// A piece of an event text: a message number (above 0), a shared stand-in
// for a value of the record, or one of these; 0 closes a shorter list.
enum Piece : int32_t {
    // value1: Safe, Warning, Critical or the control level.
    kLimitLevel = kFirstFamilyPiece,
    // value1: Release or the control level.
    kReleaseOrLevel = kFirstFamilyPiece - 1,
    // value1 as local time: hh ":" mm on the 24-hour clock.
    kStartTime = kFirstFamilyPiece - 2,
    // value2 in watts as whole kW, truncated toward zero.
    kPowerKw = kFirstFamilyPiece - 3,
    // pointType in watts as whole kW, truncated toward zero.
    kMaxEstimatedKw = kFirstFamilyPiece - 4,
    // value1 as unsigned 32-bit decimal.
    kValue1Unsigned = kFirstFamilyPiece - 5,
    // value2 as unsigned 32-bit decimal.
    kValue2Unsigned = kFirstFamilyPiece - 6,
};

constexpr int32_t kValue1 = kPieceValue1;
constexpr int32_t kValue2 = kPieceValue2;  // the estimated power
constexpr int32_t kTargetPower = kPiecePointType;
constexpr int32_t kMaxLevel = kPieceTargetId;  // the highest control level reached

// The longest text, the peak-cut summary, has 19 pieces.
using PowerMeteringRow = PieceRow_t<19>;

constexpr int32_t kColon = kMessageColon;
constexpr int32_t kOpen = kMessageOpen;
constexpr int32_t kClose = kMessageClose;
constexpr int32_t kSquareOpen = kMessageSquareOpen;
constexpr int32_t kSquareClose = kMessageSquareClose;
constexpr int32_t kArrow = kMessageArrow;
constexpr int32_t kBlank = kMessagePlainBlank;
constexpr int32_t kKw = kMessageKilowatt;

constexpr int32_t kPeakCut = 4210;            // "Peak Cut"
constexpr int32_t kPowerLimitControl = 1561;  // "Power Limit control"
constexpr int32_t kControlLevel = 1092;       // "Ctrl. Level"
constexpr int32_t kEstimatedKw = 1093;        // "Est. kW"
constexpr int32_t kTargetKw = 1094;           // "Target kW"
constexpr int32_t kInvalidData = 4220;        // "Invalid QDX data"
constexpr int32_t kInvalidGasData = 4511;     // "Invalid Gas QDX data"
constexpr int32_t kInvalidIndoorData = 4512;  // "Invalid Ic QDX data"

using enum FormatterDetails;

// By code, as the event table lists them.
constexpr PowerMeteringRow kPowerMeteringRows[] = {
    // D051..D053 invalid electricity data.
    {0x21310beb, {kInvalidData, kOpen, 3261, kClose}, kPointWithoutId},  // "Pw ovrflow"
    {0x21310bec, {kInvalidData, kOpen, 3262, kClose}, kPointWithoutId},  // "IdlePw ovrflow "
    // "Abnormal electric input pulse"
    {0x21310bed, {kInvalidData, kOpen, 771, kClose}, kPointWithoutId},
    // D058, D059 invalid gas data.
    {0x21310bf2, {kInvalidGasData, kOpen, 4513, kClose}, kPointWithoutId},  // "Gas overflow"
    {0x21310bf3, {kInvalidGasData, kOpen, 4514, kClose}, kPointWithoutId},  // "Gas Input Pulse Err"
    // D060..D064 invalid indoor-unit data.
    {0x21310bf4, {kInvalidIndoorData, kOpen, 4516, kClose}, kPointWithoutId},  // "Nt Pw ovrflow"
    {0x21310bf5,
     {kInvalidIndoorData, kOpen, 4517, kClose},
     kPointWithoutId},                                                     // "Idle Nt Pw ovrflow "
    {0x21310bf6, {kInvalidIndoorData, kOpen, 4518, kClose}, kRawAddress},  // "Ic Pw ovrflow"
    {0x21310bf7, {kInvalidIndoorData, kOpen, 4519, kClose}, kRawAddress},  // "Nt Ic Pw ovrflow "
    {0x21310bf8, {kInvalidIndoorData, kOpen, 781, kClose}, kRawAddress},   // "OD-Unit Pwr Err"
    // C081 peak cut at a control level; the level follows "Ctrl. Level"
    // directly.
    {0x24100821,
     {kPeakCut, kColon, kControlLevel, kValue1, kBlank, kEstimatedKw, kColon, kValue2, kKw, kBlank,
      kTargetKw, kColon, kTargetPower, kKw},
     kNone},
    // C082 peak cut resumed ("Resumed").
    {0x24100822,
     {kPeakCut, kColon, 4211, kBlank, kEstimatedKw, kColon, kValue2, kKw, kBlank, kTargetKw, kColon,
      kTargetPower, kKw},
     kNone},
    // C131 power limit control level.
    {0x24100853,
     {kPowerLimitControl, kColon, kLimitLevel, kBlank, kEstimatedKw, kColon, kValue2, kKw, kBlank,
      kTargetKw, kColon, kTargetPower, kKw},
     kNone},
    // C134 power limit control released or at a level.
    {0x24100856, {kPowerLimitControl, kColon, kReleaseOrLevel}, kNone},
    // D057 billing data cleared: "QDX" ":" " " "Data Clear".
    {0x24100bf1, {1244, kColon, kBlank, 784}, kNone},
    // C127 "Modify target electric-power"
    {0x2810084f, {2859, kOpen, kValue1, kKw, kClose}, kNone},
    // E101 peak-cut summary: "Peak cut info." "Period start time" hh:mm
    // "Power" "Max ctrl. Level" "Max est. kW"
    {0x44101005,
     {4238, kBlank, 4239, kBlank, kStartTime, kBlank, 4240, kColon, kPowerKw, kKw, kBlank, 4241,
      kColon, kMaxLevel, kBlank, 4242, kColon, kMaxEstimatedKw, kKw},
     kNone},
    // E121 "Modify pulse value" [old]->[new]
    {0x48101019,
     {4247, kSquareOpen, kValue1Unsigned, kSquareClose, kArrow, kSquareOpen, kValue2Unsigned,
      kSquareClose},
     kPoint},
};

// The level texts of value1; any other level shows "Ctrl. Level", a blank
// and the level.
constexpr ChoiceText_t kLimitLevels[] = {
    {-1, 1102},  // Safe
    {0, 1103},   // Warning
    {9, 1105},   // Critical
};
constexpr ChoiceText_t kReleaseLevels[] = {
    {0, 79},  // Release
};

constexpr int32_t kWattsPerKw = 1000;

void AppendLevel(CBasicStr<char16_t>& text, const UserPrefs_t& prefs, ChoiceList named,
                 int32_t level) {
    if (!AppendChoiceText(text, prefs, named, level)) {
        AppendMessageTexts(text, prefs, {kControlLevel, kBlank});
        AppendDecimalText(text, level);
    }
}

void AppendValue(CBasicStr<char16_t>& text, const UserPrefs_t& prefs, const CKroHistoryInfo& record,
                 int32_t piece) {
    switch (static_cast<Piece>(piece)) {
        case kLimitLevel:
            AppendLevel(text, prefs, kLimitLevels, record.value1);
            return;
        case kReleaseOrLevel:
            AppendLevel(text, prefs, kReleaseLevels, record.value1);
            return;
        case kStartTime: {
            const CUtlTime start(record.value1);
            text += MakeZeroPaddedText(start.GetHour(), 2);
            AppendMessageText(text, prefs, kColon);
            text += MakeZeroPaddedText(start.GetMinute(), 2);
            return;
        }
        case kPowerKw:
            AppendDecimalText(text, record.value2 / kWattsPerKw);
            return;
        case kMaxEstimatedKw:
            AppendDecimalText(text, record.pointType / kWattsPerKw);
            return;
        case kValue1Unsigned:
            text += FormatUnsigned(record.value1);
            return;
        case kValue2Unsigned:
            text += FormatUnsigned(record.value2);
            return;
    }
}

}  // namespace

bool FormatPowerMetering(HistoryTexts_t& texts, const CKroHistoryInfo& record,
                         const UserPrefs_t& prefs) {
    return FormatByPieceRow(kPowerMeteringRows, texts, record, prefs, AppendValue);
}
