#include "history/formatters/management.h"

#include <optional>

#include "foundation/format/date_time_format.h"
#include "foundation/format/number_format.h"
#include "foundation/time/utl_date.h"
#include "history/event_details.h"
#include "history/formatters/formatter_pieces.h"
#include "history/message_text.h"

namespace {

// A piece of an event text: a message number (above 0), a shared stand-in
// for a value of the record, or one of these; 0 closes a shorter list.
enum Piece : int32_t {
    // value1, lower-case hexadecimal.
    kValue1Hex = kFirstFamilyPiece,
    // "All", or the dates packed in value2 and pointType.
    kDeletedRange = kFirstFamilyPiece - 1,
    // The date and time of value1 and value2.
    kLeakageTime = kFirstFamilyPiece - 2,
    // The program of pointType.
    kLeakageProgram = kFirstFamilyPiece - 3,
    // Registered (value2 1) or deleted.
    kServerChange = kFirstFamilyPiece - 4,
};

constexpr int32_t kValue1 = kPieceValue1;
constexpr int32_t kValue2 = kPieceValue2;
constexpr int32_t kValueText = kPieceValueText;

// The longest text, the on-site installation change, has 16 pieces.
using ManagementRow = PieceRow_t<16>;

constexpr int32_t kColon = kMessageColon;
constexpr int32_t kOpen = kMessageOpen;
constexpr int32_t kClose = kMessageClose;
constexpr int32_t kBlank = kMessagePlainBlank;

using enum FormatterDetails;

// By code, as the event table lists them.
constexpr ManagementRow kManagementRows[] = {
    // E104 "Failed to restore factory set of outdoor unit." ("Vistra Address":n)
    {0x41101008, {4243, kBlank, kOpen, 1483, kColon, kValue1, kClose}, kNone},
    // E205 "Receive Invalid Value"
    {0x4110106d, {4723}, kPoint},
    // E011 "A/C Auto Register"(n)
    {0x48100fab, {3119, kOpen, kValue1, kClose}, kNone},
    // E021 "Mgmt. Point added", E022 "Mgmt. Point deleted"
    {0x48100fb5, {4224}, kPointUnlessBacnet},
    {0x48100fb6, {4225}, kPointUnlessBacnet},
    // E061 "History deleted"(range)
    {0x48100fdd, {4230, kOpen, kDeletedRange, kClose}, kNone},
    // E182 "Leakage Check Time" date time (program)
    {0x48101056, {4253, kBlank, kLeakageTime, kBlank, kOpen, kLeakageProgram, kClose}, kNone},
    // E211 "BACnet client set up"
    {0x48101073, {4389}, kAddressValue1},
    // E212 "BACnet server registered" / "BACnet server deleted"
    {0x48101074, {kServerChange}, kAddressValue1},
    // E251 "On Site Install changed" (Mode:x SW:n Position:text)
    {0x4810109b,
     {4552, kBlank, kBlank, kOpen, 198, kColon, kValue1Hex, kBlank, 4553, kColon, kValue2, kBlank,
      4554, kColon, kValueText, kClose},
     kPoint},
};

constexpr int32_t kMessageAll = 3284;                   // "All"
constexpr ChoiceText_t kServerChanges[] = {{1, 4391}};  // BACnet server registered
constexpr int32_t kMessageServerDeleted = 4392;         // BACnet server deleted
constexpr ChoiceText_t kLeakagePrograms[] = {
    {0, 4086}, {1, 4087}, {2, 4088}, {3, 4089},  // Program 1 .. Program 4
};

// Byte n (0 the lowest) of a value.
constexpr uint32_t ByteOf(int32_t value, int32_t n) {
    return (static_cast<uint32_t>(value) >> (8 * n)) & 0xFFu;
}

// The date, when year, month and day make one; nothing is appended
// otherwise, so a stored value that is no date gives its row all the same.
void AppendDate(CBasicStr<char16_t>& text, const UserPrefs_t& prefs, int32_t year, int32_t month,
                int32_t day) {
    const std::optional<CUtlDate> date = CUtlDate::MakeChecked(year, month, day);
    if (date.has_value()) {
        text += FormatUtlDate(*date, prefs);
    }
}

// A date packed into one value: the year in bits 16..31 (signed), the month
// in bits 8..15 and the day in bits 0..7.
void AppendPackedDate(CBasicStr<char16_t>& text, const UserPrefs_t& prefs, int32_t packed) {
    const int32_t year = static_cast<int16_t>(static_cast<uint32_t>(packed) >> 16);
    AppendDate(text, prefs, year, static_cast<int32_t>(ByteOf(packed, 1)),
               static_cast<int32_t>(ByteOf(packed, 0)));
}

void AppendDeletedRange(CBasicStr<char16_t>& text, const UserPrefs_t& prefs,
                        const CKroHistoryInfo& record) {
    if (record.value1 != 0) {
        AppendMessageText(text, prefs, kMessageAll);
        return;
    }
    AppendPackedDate(text, prefs, record.value2);
    AppendMessageText(text, prefs, kMessageDash);
    AppendPackedDate(text, prefs, record.pointType);
}

// The year in value1; from the highest byte of value2 down the month, the
// day, the hour and the minute (the last two signed).
void AppendLeakageTime(CBasicStr<char16_t>& text, const UserPrefs_t& prefs,
                       const CKroHistoryInfo& record) {
    AppendDate(text, prefs, record.value1, static_cast<int32_t>(ByteOf(record.value2, 3)),
               static_cast<int32_t>(ByteOf(record.value2, 2)));
    AppendMessageText(text, prefs, kBlank);
    const int32_t hour = static_cast<int8_t>(ByteOf(record.value2, 1));
    const int32_t minute = static_cast<int8_t>(ByteOf(record.value2, 0));
    text += FormatHourMinute(hour, minute, prefs);
}

void AppendValue(CBasicStr<char16_t>& text, const UserPrefs_t& prefs, const CKroHistoryInfo& record,
                 int32_t piece) {
    switch (static_cast<Piece>(piece)) {
        case kValue1Hex:
            text += FormatHex(record.value1);
            return;
        case kDeletedRange:
            AppendDeletedRange(text, prefs, record);
            return;
        case kLeakageTime:
            AppendLeakageTime(text, prefs, record);
            return;
        case kLeakageProgram:
            AppendChoiceText(text, prefs, kLeakagePrograms, record.pointType);
            return;
        case kServerChange:
            if (!AppendChoiceText(text, prefs, kServerChanges, record.value2)) {
                AppendMessageText(text, prefs, kMessageServerDeleted);
            }
            return;
    }
}

}  // namespace

bool FormatManagement(HistoryTexts_t& texts, const CKroHistoryInfo& record,
                      const UserPrefs_t& prefs) {
    return FormatByPieceRow(kManagementRows, texts, record, prefs, AppendValue);
}
