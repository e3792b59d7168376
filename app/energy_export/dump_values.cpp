#include "app/energy_export/dump_values.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "foundation/strings/leading_int.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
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
    uint64_t digits = 0;
    int significant = 0;
    int decimals = 0;
    // Zeros before the first other digit are not significant, also those
    // right after the point.
    while (*p == '0') {
        ++p;
    }
    for (; IsDigit(*p); ++p) {
        if (++significant > kMaxSignificant) {
            return false;
        }
        digits = digits * 10 + static_cast<uint64_t>(*p - '0');
    }
    bool any_digit = p != digits_start;
    if (*p == '.') {
        ++p;
        if (digits == 0) {
            for (; *p == '0'; ++p) {
                any_digit = true;
                if (++decimals > kMaxDecimals) {
                    return false;
                }
            }
        }
        for (; IsDigit(*p); ++p) {
            any_digit = true;
            if (++significant > kMaxSignificant || ++decimals > kMaxDecimals) {
                return false;
            }
            digits = digits * 10 + static_cast<uint64_t>(*p - '0');
        }
    }
    if (!any_digit || *p != '\0') {
        return false;
    }
    const double magnitude = static_cast<double>(digits) / kPowersOfTen[decimals];
    *value = negative ? -magnitude : magnitude;
    return true;
}

bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// True when nothing but white space follows the number that ended at end.
bool EndsTheText(const char* end) {
    while (IsSpace(*end)) {
        ++end;
    }
    return *end == '\0';
}

// What a reading that took [text, end) of a text that is no plain decimal
// took of it.
ValueRead ReadPart(const char* text, const char* end) {
    if (end != text && EndsTheText(end)) {
        return ValueRead::kInFull;
    }
    return end[0] == ',' && IsDigit(end[1]) ? ValueRead::kUpToDecimalComma : ValueRead::kInPart;
}

// Sets *read (when asked) to a reading that did not take the whole text, and
// leaves it alone for one that did: one ValueRead serves all the values of a
// row, and a value read in full after one that was not must not hide it.
void NoteReadPart(ValueRead* read, ValueRead part) {
    if (read != nullptr && part != ValueRead::kInFull) {
        *read = part;
    }
}

// Where the integer LeadingDecimalInt reads at the text ends: after its
// digits, or the text itself when it holds none.
const char* IntegerEnd(const char* text) {
    const char* p = text;
    while (IsSpace(*p)) {
        ++p;
    }
    if (*p == '+' || *p == '-') {
        ++p;
    }
    const char* const digits = p;
    while (IsDigit(*p)) {
        ++p;
    }
    return p != digits ? p : text;
}

}  // namespace

int32_t IsTrueText(const char* text) {
    return text != nullptr && std::strcmp(text, "true") == 0 ? 1 : 0;
}

int32_t TextToInt(const char* text, ValueRead* read) {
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
    NoteReadPart(read, ReadPart(text, IntegerEnd(text)));
    return LeadingDecimalInt(text, std::numeric_limits<size_t>::max());
}

double TextToDouble(const char* text, ValueRead* read) {
    if (text == nullptr) {
        return 0.0;
    }
    double value = 0.0;
    if (ReadPlainDecimal(text, &value)) {
        return value;
    }
    char* end = nullptr;
    value = std::strtod(text, &end);
    NoteReadPart(read, ReadPart(text, end));
    return std::isfinite(value) ? value : 0.0;
}

float TextToFloat(const char* text, ValueRead* read) {
    const double value = TextToDouble(text, read);
    if (value > FLT_MAX) {
        return FLT_MAX;
    }
    if (value < -FLT_MAX) {
        return -FLT_MAX;
    }
    return static_cast<float>(value);
}
