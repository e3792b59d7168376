#include "app/energy_export/dump_values.h"

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "foundation/strings/leading_int.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Gathers the digits from *p on into *digits (wrapping around beyond 64
// bits); *p moves past them.
inline void GatherDigits(const char** p, uint64_t* digits) {
    const auto* q = reinterpret_cast<const unsigned char*>(*p);
    uint64_t gathered = *digits;
    for (unsigned digit = *q - 0u - '0'; digit <= 9; digit = *++q - 0u - '0') {
        gathered = gathered * 10 + digit;
    }
    *digits = gathered;
    *p = reinterpret_cast<const char*>(q);
}

// The value of the usual dump value texts, [-+]digits[.digits] and nothing
// after them, with at most 15 significant digits and at most 22 after the
// point; false, with nothing stored, for any other text.  The digits read as
// a whole number and the power of ten are both exact doubles, so their one
// correctly rounded quotient is the double the run-time library's strtod
// reads from the text (a minus sign on zero gives minus zero, as there).
bool ReadPlainDecimal(const char* text, double* value) {
    static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr int kMaxSignificant = 15;
    constexpr int kMaxDecimals = 22;
    const char* p = text;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') {
        ++p;
    }
    const char* const digits_start = p;
    // Zeros before the first other digit are not significant, also those
    // right after the point.  The digits are gathered first and counted
    // after (a longer text than the limits allow is refused then; what its
    // digits gathered, wrapped around, is not used).
    while (*p == '0') {
        ++p;
    }
    const char* const whole_start = p;
    uint64_t digits = 0;
    GatherDigits(&p, &digits);
    ptrdiff_t significant = p - whole_start;
    bool any_digit = p != digits_start;
    ptrdiff_t decimals = 0;
    if (*p == '.') {
        ++p;
        const char* const fraction_start = p;
        if (significant == 0) {
            while (*p == '0') {
                ++p;
            }
        }
        const char* const significant_start = p;
        GatherDigits(&p, &digits);
        significant += p - significant_start;
        decimals = p - fraction_start;
        any_digit = any_digit || decimals != 0;
    }
    if (!any_digit || *p != '\0' || significant > kMaxSignificant || decimals > kMaxDecimals) {
        return false;
    }
    const double magnitude = static_cast<double>(digits) / kPowersOfTen[decimals];
    *value = negative ? -magnitude : magnitude;
    return true;
}

// TextToDouble of a text that is not of the usual form.
[[gnu::noinline]] double LibraryTextToDouble(const char* text, bool* decimal_comma) {
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (decimal_comma != nullptr && end[0] == ',' && end[1] >= '0' && end[1] <= '9') {
        *decimal_comma = true;
    }
    return std::isfinite(value) ? value : 0.0;
}

// A value's double held within the float range.
float FloatOf(double value) {
    if (value > FLT_MAX) {
        return FLT_MAX;
    }
    if (value < -FLT_MAX) {
        return -FLT_MAX;
    }
    return static_cast<float>(value);
}

}  // namespace

int32_t IsTrueText(const char* text) {
    return text != nullptr && std::strcmp(text, "true") == 0 ? 1 : 0;
}

int32_t TextToInt(const char* text) {
    if (text == nullptr) {
        return 0;
    }
    // The usual value, up to nine digits and nothing after them, is read
    // here; any other text as the general rule reads it.
    int32_t value = 0;
    const char* p = text;
    for (int n = 0; n < 9 && IsDigit(*p); ++n, ++p) {
        value = value * 10 + (*p - '0');
    }
    if (*p == '\0' && p != text) {
        return value;
    }
    return LeadingDecimalInt(text, std::numeric_limits<size_t>::max());
}

double TextToDouble(const char* text, bool* decimal_comma) {
    if (text == nullptr) {
        return 0.0;
    }
    double value = 0.0;
    if (ReadPlainDecimal(text, &value)) {
        return value;
    }
    return LibraryTextToDouble(text, decimal_comma);
}

float TextToFloat(const char* text, bool* decimal_comma) {
    return FloatOf(TextToDouble(text, decimal_comma));
}
