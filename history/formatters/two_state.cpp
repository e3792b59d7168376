#include "history/formatters/two_state.h"

#include "history/formatters/formatter_pieces.h"
#include "history/formatters/formatter_rows.h"
#include "history/message_text.h"

namespace {

// How value1 chooses between the two texts.
enum class TwoStateTest : uint8_t {
    kIsZero,     // the first text for 0, the second for any other value
    kIsOne,      // the first text for 1, the second for any other value
    kZeroOrOne,  // the first for 0, the second for 1, no text otherwise
    kFixed,      // always the first text
};

struct TwoStateRow_t {
    uint32_t code;
    TwoStateTest test;
    MessagePieces_t first;
    MessagePieces_t second;
    FormatterDetails details;
};

// Message numbers of the pieces the rows repeat.
constexpr int32_t kEnabled = 61;
constexpr int32_t kDisabled = 63;
constexpr int32_t kOpen = kMessageOpen;
constexpr int32_t kClose = kMessageClose;
constexpr int32_t kSquareOpen = kMessageSquareOpen;
constexpr int32_t kSquareClose = kMessageSquareClose;
constexpr int32_t kPlainBlank = kMessagePlainBlank;

// "XR-NET Master/Slave Setting fixed" (Slave) and (Master), of two codes.
constexpr MessagePieces_t kXrNetRole[] = {{{4244, kPlainBlank, kOpen, 677, kClose}},
                                          {{4244, kPlainBlank, kOpen, 676, kClose}}};

using enum TwoStateTest;
using enum FormatterDetails;

// clang-format off
constexpr TwoStateRow_t kTwoStateRows[] = {
    // Timer extension (end / start), repeat mode, low noise of a point.
    {0x30100454, kZeroOrOne, {{2630}}, {{2629}}, kPoint},
    {0x3010045a, kIsZero, {{4189}}, {{4188, kOpen, kPieceValue2, kMessageMinutes, kClose}}, kPoint},
    {0x30100471, kIsZero, {{4754}}, {{4753}}, kPoint},
    // Schedule, schedule term (begin / end), interlocking control.
    {0x281007d1, kIsOne, {{1523, kSquareOpen, kEnabled, kSquareClose}},
     {{1523, kSquareOpen, kDisabled, kSquareClose}}, kNone},
    {0x241007d3, kIsOne, {{3944, kSquareOpen, 59, kSquareClose}},
     {{3944, kSquareOpen, 60, kSquareClose}}, kNone},
    {0x281007db, kIsOne, {{2194, kSquareOpen, kEnabled, kSquareClose}},
     {{2194, kSquareOpen, kDisabled, kSquareClose}}, kNone},
    // Emergency stop, change over, temperature limit, sliding temperature,
    // heating mode optimization, heat optimization stop, start / stop.
    {0x281007e5, kIsZero, {{4197}}, {{4196}}, kNone},
    {0x281007ef, kIsZero, {{4202}}, {{4201}}, kNone},
    {0x281007f9, kIsZero, {{4204}}, {{4203}}, kNone},
    {0x28100803, kIsZero, {{4206}}, {{4205}}, kNone},
    {0x2810080d, kIsZero, {{4208}}, {{4207}}, kPoint},
    {0x2410080e, kIsZero, {{3336}}, {{3335}}, kPoint},
    {0x2410082b, kIsZero, {{110}}, {{108}}, kPort},
    // Control settings that each code names whole.
    {0x28100849, kFixed, {{4447, kOpen, kEnabled, kClose}}, {}, kNone},
    {0x2810084a, kFixed, {{4447, kOpen, kDisabled, kClose}}, {}, kNone},
    {0x2810084b, kFixed, {{4448, kOpen, kEnabled, kClose}}, {}, kNone},
    {0x2810084c, kFixed, {{4448, kOpen, kDisabled, kClose}}, {}, kNone},
    {0x2810084d, kFixed, {{2399, kOpen, kEnabled, kClose}}, {}, kNone},
    {0x2810084e, kFixed, {{2399, kOpen, kDisabled, kClose}}, {}, kNone},
    {0x2810085d, kIsZero, {{4550}}, {{4551}}, kNone},
    // Hot-water supply schedule and limit.
    {0x28100b55, kIsOne, {{4678, kPlainBlank, kEnabled}}, {{4678, kPlainBlank, kDisabled}}, kPoint},
    {0x28100b56, kIsOne, {{4679, kPlainBlank, kEnabled}}, {{4679, kPlainBlank, kDisabled}}, kPoint},
    // Management settings.
    {0x48100fc9, kIsZero, {{4228}}, {{4227}}, kNone},
    {0x48100fe7, kIsOne, {{4231, kOpen, kEnabled, kClose}}, {{4231, kOpen, kDisabled, kClose}},
     kNone},
    {0x48100fe8, kIsOne, {{4232}}, {{4233}}, kNone},
    {0x48100ff1, kIsZero, {{4234, kOpen, 675, kClose}}, {{4234, kOpen, 674, kClose}}, kNone},
    {0x48100ff2, kIsZero, {{4235, kOpen, 114, kClose}}, {{4235, kOpen, 1113, kClose}}, kNone},
    {0x48100ffb, kIsZero, {{4237}}, {{4236}}, kPoint},
    // XR-NET master/slave setting (an error and a settings code alike),
    // Vistra trial address check.
    {0x41101009, kIsZero, kXrNetRole[0], kXrNetRole[1], kPort},
    {0x4810100f, kIsZero, kXrNetRole[0], kXrNetRole[1], kPort},
    {0x48101012, kIsOne, {{4245}}, {{4246}}, kPort},
};
// clang-format on

// The pieces the test chooses, or null for no event text.
const MessagePieces_t* Choose(const TwoStateRow_t& row, int32_t value1) {
    switch (row.test) {
        case kIsZero:
            return value1 == 0 ? &row.first : &row.second;
        case kIsOne:
            return value1 == 1 ? &row.first : &row.second;
        case kZeroOrOne:
            return value1 == 0 ? &row.first : value1 == 1 ? &row.second : nullptr;
        case kFixed:
            break;
    }
    return &row.first;
}

}  // namespace

bool FormatTwoStateEvent(HistoryTexts_t& texts, const CKroHistoryInfo& record,
                         const UserPrefs_t& prefs) {
    const TwoStateRow_t* row = FindFormatterRow(kTwoStateRows, record.eventCode);
    if (row == nullptr) {
        return false;
    }
    if (const MessagePieces_t* pieces = Choose(*row, record.value1)) {
        AppendMessagePieces(texts.contentsText, prefs, record, *pieces);
    }
    return FillFormatterDetails(row->details, record, texts);
}
