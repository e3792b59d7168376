#include "history/formatters/two_state.h"

#include "history/formatters/formatter_pieces.h"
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
    uint32_t also_code;  // a second code served alike, 0 for none
    TwoStateTest test;
    MessagePieces_t first;
    MessagePieces_t second;
    FormatterDetails details;

    constexpr bool Serves(uint32_t event_code) const {
        return event_code == code || (also_code != 0 && event_code == also_code);
    }
};

// Message numbers of the pieces the rows repeat.
constexpr int32_t kEnabled = 61;
constexpr int32_t kDisabled = 63;
constexpr int32_t kOpen = kMessageOpen;
constexpr int32_t kClose = kMessageClose;
constexpr int32_t kSquareOpen = kMessageSquareOpen;
constexpr int32_t kSquareClose = kMessageSquareClose;
constexpr int32_t kPlainBlank = kMessagePlainBlank;

using enum TwoStateTest;
using enum FormatterDetails;

constexpr TwoStateRow_t kTwoStateRows[] = {
    // Point timer extension, repeat mode and low noise.
    {0x30100454, 0, kZeroOrOne, {{2630}}, {{2629}}, kPoint},  // End / Start Timer Extension
    {0x3010045a,
     0,
     kIsZero,
     {{4189}},
     {{4188, kOpen, kPieceValue2, kMessageMinutes, kClose}},
     kPoint},                                              // Repeat Mode
    {0x30100471, 0, kIsZero, {{4754}}, {{4753}}, kPoint},  // Low noise off / on
    // Programs.
    {0x281007d1,
     0,
     kIsOne,
     {{1523, kSquareOpen, kEnabled, kSquareClose}},
     {{1523, kSquareOpen, kDisabled, kSquareClose}},
     kNone},  // Schedule
    {0x241007d3,
     0,
     kIsOne,
     {{3944, kSquareOpen, 59, kSquareClose}},
     {{3944, kSquareOpen, 60, kSquareClose}},
     kNone},  // Schedule Term Begin / End
    {0x281007db,
     0,
     kIsOne,
     {{2194, kSquareOpen, kEnabled, kSquareClose}},
     {{2194, kSquareOpen, kDisabled, kSquareClose}},
     kNone},                                               // Interlocking Control
    {0x281007e5, 0, kIsZero, {{4197}}, {{4196}}, kNone},   // Emergency Stop
    {0x281007ef, 0, kIsZero, {{4202}}, {{4201}}, kNone},   // Automatic Change Over
    {0x281007f9, 0, kIsZero, {{4204}}, {{4203}}, kNone},   // Temperature Limit
    {0x28100803, 0, kIsZero, {{4206}}, {{4205}}, kNone},   // Sliding Temperature
    {0x2810080d, 0, kIsZero, {{4208}}, {{4207}}, kPoint},  // Heating Mode Optimization
    {0x2410080e, 0, kIsZero, {{3336}}, {{3335}}, kPoint},  // Run / Stop by Heat Opt Stop
    {0x2410082b, 0, kIsZero, {{110}}, {{108}}, kPort},     // Stop / Start
    // Control settings that each code names whole.
    {0x28100849, 0, kFixed, {{4447, kOpen, kEnabled, kClose}}, {}, kNone},
    {0x2810084a, 0, kFixed, {{4447, kOpen, kDisabled, kClose}}, {}, kNone},
    {0x2810084b, 0, kFixed, {{4448, kOpen, kEnabled, kClose}}, {}, kNone},
    {0x2810084c, 0, kFixed, {{4448, kOpen, kDisabled, kClose}}, {}, kNone},
    {0x2810084d, 0, kFixed, {{2399, kOpen, kEnabled, kClose}}, {}, kNone},
    {0x2810084e, 0, kFixed, {{2399, kOpen, kDisabled, kClose}}, {}, kNone},
    {0x2810085d, 0, kIsZero, {{4550}}, {{4551}}, kNone},  // ARVENA Interlock
    // Hot-water supply.
    {0x28100b55,
     0,
     kIsOne,
     {{4678, kPlainBlank, kEnabled}},
     {{4678, kPlainBlank, kDisabled}},
     kPoint},  // HW supply schedule
    {0x28100b56,
     0,
     kIsOne,
     {{4679, kPlainBlank, kEnabled}},
     {{4679, kPlainBlank, kDisabled}},
     kPoint},  // Limit HW System
    // Management settings.
    {0x48100fc9, 0, kIsZero, {{4228}}, {{4227}}, kNone},  // Dealer Option
    {0x48100fe7,
     0,
     kIsOne,
     {{4231, kOpen, kEnabled, kClose}},
     {{4231, kOpen, kDisabled, kClose}},
     kNone},                                             // Detect Level modified
    {0x48100fe8, 0, kIsOne, {{4232}}, {{4233}}, kNone},  // Dry Operation Mode
    {0x48100ff1,
     0,
     kIsZero,
     {{4234, kOpen, 675, kClose}},
     {{4234, kOpen, 674, kClose}},
     kNone},  // Comm modified: Sub / Main
    {0x48100ff2,
     0,
     kIsZero,
     {{4235, kOpen, 114, kClose}},
     {{4235, kOpen, 1113, kClose}},
     kNone},                                               // Temp Limit Change: Automatic / Enabled
    {0x48100ffb, 0, kIsZero, {{4237}}, {{4236}}, kPoint},  // Changeover Option
    {0x41101009,
     0x4810100f,
     kIsZero,
     {{4244, kPlainBlank, kOpen, 677, kClose}},
     {{4244, kPlainBlank, kOpen, 676, kClose}},
     kPort},                                             // XR-NET Slave / Master
    {0x48101012, 0, kIsOne, {{4245}}, {{4246}}, kPort},  // Vistra Trial Address Check
};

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
