#include "points/core/textblock/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "foundation/time/saturate.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// White space as the C library's "C" locale knows it.
bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Up to 15 digits are exact in a double: the usual integer line needs no
// floating-point conversion at all.
constexpr size_t kExactDigits = 15;

// The decimal exponent of the leading non-zero digit, for telling an
// overflow from an underflow once the conversion reports the value out of
// range.  The exponent text is held at a bound far beyond any double.
int64_t LeadingExponent(const char* digits, size_t int_digits, const char* fraction,
                        size_t frac_digits, const char* exponent, const char* end) {
    int64_t lead = 0;
    bool found = false;
    for (size_t i = 0; i < int_digits && !found; ++i) {
        if (digits[i] != '0') {
            lead = static_cast<int64_t>(int_digits - 1 - i);
            found = true;
        }
    }
    for (size_t j = 0; j < frac_digits && !found; ++j) {
        if (fraction[j] != '0') {
            lead = -static_cast<int64_t>(j + 1);
            found = true;
        }
    }
    int64_t scale = 0;
    if (exponent != nullptr) {
        const char* p = exponent + 1;
        const bool negative = *p == '-';
        if (*p == '+' || *p == '-') {
            ++p;
        }
        for (; p < end; ++p) {
            if (scale < 1000000) {
                scale = scale * 10 + (*p - '0');
            }
        }
        if (negative) {
            scale = -scale;
        }
    }
    return lead + scale;
}

}  // namespace

bool ParseNumberText(const char* text, size_t length, double* value) {
    const char* p = text;
    const char* const end = text + length;
    while (p < end && IsSpace(*p)) {
        ++p;
    }
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    const char* const digits = p;
    while (p < end && IsDigit(*p)) {
        ++p;
    }
    const size_t int_digits = static_cast<size_t>(p - digits);
    if (p == end && int_digits > 0 && int_digits <= kExactDigits) {
        int64_t whole = 0;
        for (const char* d = digits; d < end; ++d) {
            whole = whole * 10 + (*d - '0');
        }
        const double magnitude = static_cast<double>(whole);
        *value = negative ? -magnitude : magnitude;
        return true;
    }
    const char* fraction = p;
    size_t frac_digits = 0;
    if (p < end && *p == '.') {
        fraction = ++p;
        while (p < end && IsDigit(*p)) {
            ++p;
        }
        frac_digits = static_cast<size_t>(p - fraction);
    }
    if (int_digits + frac_digits == 0) {
        return false;
    }
    // An "e" without digits after it is not part of the number, so it is
    // left over and the line is refused.
    const char* exponent = nullptr;
    if (p < end && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q < end && (*q == '+' || *q == '-')) {
            ++q;
        }
        const char* const exp_digits = q;
        while (q < end && IsDigit(*q)) {
            ++q;
        }
        if (q > exp_digits) {
            exponent = p;
            p = q;
        }
    }
    if (p != end) {
        return false;
    }
    double magnitude = 0.0;
    const auto result = std::from_chars(digits, end, magnitude, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        const bool overflow =
            LeadingExponent(digits, int_digits, fraction, frac_digits, exponent, end) >= 0;
        magnitude = overflow ? std::numeric_limits<double>::max() : 0.0;
    } else if (result.ec != std::errc() || result.ptr != end) {
        return false;
    }
    *value = negative ? -magnitude : magnitude;
    return true;
}

int32_t RoundToInt32(double value) {
    return TruncToInt32(value >= 0.0 ? value + 0.5 : value - 0.5);
}

float NarrowToFloat(double value) {
    constexpr double kLargest = std::numeric_limits<float>::max();
    if (value > kLargest) {
        return std::numeric_limits<float>::max();
    }
    if (value < -kLargest) {
        return -std::numeric_limits<float>::max();
    }
    return static_cast<float>(value);
}
