#include "foundation/format/number_format.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>

#include "foundation/files/codepage.h"
#include "foundation/strings/text_helpers.h"
#include "foundation/time/saturate.h"

CBasicStr<char16_t> FormatHex(int32_t value) {
    char text[32];
    std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(static_cast<uint32_t>(value)));
    return Latin1ToWide(CBasicStr<char>(text));
}

CBasicStr<char16_t> FormatUnsigned(int32_t value) {
    char text[32];
    std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(static_cast<uint32_t>(value)));
    return Latin1ToWide(CBasicStr<char>(text));
}

namespace {

// Below 10^15 the printed quotient is the scaled count's own digits (its
// nearest double lies well within half a last decimal of it), so they are
// written directly; beyond, the library prints the quotient.
constexpr int64_t kExactDigits = 1000000000000000;

// The count of decimal digits of a value below 2^63 (1 for 0): from its
// bits' count, then one comparison.
int DecimalDigits(uint64_t value) {
    static constexpr uint64_t kPowers[] = {1,
                                           10,
                                           100,
                                           1000,
                                           10000,
                                           100000,
                                           1000000,
                                           10000000,
                                           100000000,
                                           1000000000,
                                           10000000000,
                                           100000000000,
                                           1000000000000,
                                           10000000000000,
                                           100000000000000,
                                           1000000000000000,
                                           10000000000000000,
                                           100000000000000000,
                                           1000000000000000000};
    // A value of b bits has t = floor(b log10 2) digits or t + 1 (1233 /
    // 4096 is close enough to log10 2 for the bits of a value below 2^63):
    // the power of ten t tells which.
    const uint64_t nonzero = value | 1;
    const int below = (std::bit_width(nonzero) * 1233) >> 12;
    return below + (nonzero >= kPowers[below] ? 1 : 0);
}

// The text of a scaled count below 10^15 in magnitude with that many
// decimals, the decimals zero-padded after at least one whole digit,
// written backwards from the text's end, which the count of the whole
// digits gives.  (The decimals are a constant: no division is a real one.)
template <int kDecimals>
int32_t DirectDecimalBytes(int64_t scaled, char mark, char* text) {
    constexpr uint64_t kPower = kDecimals == 0   ? 1
                                : kDecimals == 1 ? 10
                                : kDecimals == 2 ? 100
                                                 : 1000;
    const uint64_t count =
        scaled < 0 ? 0 - static_cast<uint64_t>(scaled) : static_cast<uint64_t>(scaled);
    const uint64_t whole = count / kPower;
    char* const end =
        text + (scaled < 0 ? 1 : 0) + DecimalDigits(whole) + (kDecimals > 0 ? kDecimals + 1 : 0);
    char* first = end;
    if constexpr (kDecimals > 0) {
        uint64_t fraction = count % kPower;
        for (int i = 0; i < kDecimals; ++i) {
            *--first = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        *--first = mark;
    }
    first = DigitsBefore(whole, first);
    if (scaled < 0) {
        *--first = '-';
    }
    return static_cast<int32_t>(end - text);
}

}  // namespace

int32_t FormatDecimalBytes(const UserPrefs_t& prefs, int32_t decimals, double value, char* text) {
    if (decimals < 0 || decimals > 3) {
        decimals = 3;
    }
    static const double kScales[4] = {1.0, 10.0, 100.0, 1000.0};
    const double scale = kScales[decimals];
    const int64_t scaled = TruncToInt64(value * scale + (value >= 0.0 ? 0.5 : -0.5));
    if (scaled > -kExactDigits && scaled < kExactDigits) {
        const char mark = prefs.decimal_comma == 1 ? ',' : '.';
        switch (decimals) {
            case 0:
                return DirectDecimalBytes<0>(scaled, mark, text);
            case 1:
                return DirectDecimalBytes<1>(scaled, mark, text);
            case 2:
                return DirectDecimalBytes<2>(scaled, mark, text);
            default:
                return DirectDecimalBytes<3>(scaled, mark, text);
        }
    }
    const int printed = std::snprintf(text, kDecimalTextBytes, "%.*f", static_cast<int>(decimals),
                                      static_cast<double>(scaled) / scale);
    const int at = printed < 0 ? 0 : std::min(printed, kDecimalTextBytes - 1);
    if (prefs.decimal_comma == 1) {
        for (int i = 0; i < 32 && i < at; ++i) {
            if (text[i] == '.') {
                text[i] = ',';
                break;
            }
        }
    }
    return at;
}

CBasicStr<char16_t> FormatDecimal(const UserPrefs_t& prefs, int32_t decimals, double value) {
    char text[kDecimalTextBytes];
    const int32_t n = FormatDecimalBytes(prefs, decimals, value, text);
    return AsciiText(text, n);
}

CBasicStr<char16_t> FormatDecimalFloat(const UserPrefs_t& prefs, int32_t decimals, float value) {
    return FormatDecimal(prefs, decimals, static_cast<double>(value));
}
