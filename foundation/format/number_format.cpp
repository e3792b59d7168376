#include "foundation/format/number_format.h"

#include <algorithm>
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

int32_t FormatDecimalBytes(const UserPrefs_t& prefs, int32_t decimals, double value, char* text) {
    if (decimals < 0 || decimals > 3) {
        decimals = 3;
    }
    static const double kScales[4] = {1.0, 10.0, 100.0, 1000.0};
    const double scale = kScales[decimals];
    const int64_t scaled = TruncToInt64(value * scale + (value >= 0.0 ? 0.5 : -0.5));
    int at = 0;
    // Below 10^15 the printed quotient is the scaled count's own digits (its
    // nearest double lies well within half a last decimal of it), so they
    // are written directly; beyond, the library prints the quotient.
    constexpr int64_t kExactDigits = 1000000000000000;
    if (scaled > -kExactDigits && scaled < kExactDigits) {
        // The decimals, zero-padded, after at least one whole digit, written
        // backwards from the text's end, which the count of the whole
        // digits gives.
        static const uint64_t kPowers[4] = {1, 10, 100, 1000};
        const uint64_t count = static_cast<uint64_t>(scaled < 0 ? -scaled : scaled);
        const uint64_t whole = count / kPowers[decimals];
        int whole_digits = 1;
        for (uint64_t rest = whole; rest >= 10; rest /= 10) {
            ++whole_digits;
        }
        char* const end =
            text + (scaled < 0 ? 1 : 0) + whole_digits + (decimals > 0 ? decimals + 1 : 0);
        char* first = end;
        if (decimals > 0) {
            char* const decimal_end = first;
            first = DigitsBefore(count % kPowers[decimals], first);
            while (first > decimal_end - decimals) {
                *--first = '0';
            }
            *--first = prefs.decimal_comma == 1 ? ',' : '.';
        }
        first = DigitsBefore(whole, first);
        if (scaled < 0) {
            *--first = '-';
        }
        return static_cast<int32_t>(end - text);
    }
    const int printed = std::snprintf(text, kDecimalTextBytes, "%.*f", static_cast<int>(decimals),
                                      static_cast<double>(scaled) / scale);
    at = printed < 0 ? 0 : std::min(printed, kDecimalTextBytes - 1);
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
