/*
 * Turns numbers into display text: each formatter prints into a local char buffer with snprintf
 * and widens it through Latin1ToWide. The integer forms print the 32-bit pattern as unsigned, and
 * the float form hands over to FormatDecimal, which rounds and picks the decimal sign.
 */
#include "app/format/number_format.h"

#include <cstdio>

#include "foundation/files/codepage.h"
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

CBasicStr<char16_t> FormatDecimal(const UserPrefs_t& prefs, int32_t decimals, double value) {
    // A count outside 0 to 3 becomes 3, which also keeps the index into kScales valid.
    if (decimals < 0 || decimals > 3) {
        decimals = 3;
    }
    static const double kScales[4] = {1.0, 10.0, 100.0, 1000.0};
    const double scale = kScales[decimals];
    // Rounds on the scaled integer: -0.125 at 2 decimals gives -12.5 - 0.5 = -13, printed as
    // -0.13.
    const int64_t scaled = TruncToInt64(value * scale + (value >= 0.0 ? 0.5 : -0.5));
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", static_cast<int>(decimals),
                  static_cast<double>(scaled) / scale);
    if (prefs.decimal_comma == 1) {
        for (int i = 0; i < 32 && text[i] != '\0'; ++i) {
            if (text[i] == '.') {
                text[i] = ',';
                break;
            }
        }
    }
    return Latin1ToWide(CBasicStr<char>(text));
}

CBasicStr<char16_t> FormatDecimalFloat(const UserPrefs_t& prefs, int32_t decimals, float value) {
    return FormatDecimal(prefs, decimals, static_cast<double>(value));
}
