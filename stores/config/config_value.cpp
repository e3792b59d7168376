/*
 * Turns the character data and names that the XML parser reports into trimmed text, numbers and
 * unit indexes. A handler first cuts its value out with ConfigValueText and then converts it,
 * while element names go through the comparison functions. Nothing here keeps state, and bad input
 * gives a defined value instead of an error.
 */
#include "stores/config/config_value.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>

#include "foundation/xml/sax_trim.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

CBasicStr<char> ConfigValueText(const CBasicStr<char>& text, int32_t start, int32_t length) {
    // A single byte cannot hold a CR LF pair, so it is copied as it is.
    if (length >= 2) {
        SaxTrimLineEnds(text, &start, &length);
    }
    return text.Mid(start, length);
}

int32_t ConfigDecimal(const char* text) {
    if (text == nullptr) {
        return 0;
    }
    // The closing NUL is not blank, so the loop ends within the text.
    while (IsBlank(*text)) {
        ++text;
    }
    // from_chars reads a minus sign but no plus sign; a second sign after
    // the first ends the number before any digit.
    if (*text == '+') {
        ++text;
        // Without this test "+-8" would read as -8, since from_chars takes the minus sign itself.
        if (*text == '-') {
            return 0;
        }
    }
    const char* end = text + std::strlen(text);
    int32_t value = 0;
    const auto [stop, error] = std::from_chars(text, end, value);
    (void)stop;
    // On overflow from_chars leaves value untouched, so the sign still standing at text picks the
    // limit.
    if (error == std::errc::result_out_of_range) {
        return *text == '-' ? std::numeric_limits<int32_t>::min()
                            : std::numeric_limits<int32_t>::max();
    }
    return error == std::errc() ? value : 0;
}

double ConfigReal(const CBasicStr<char>& text) {
    const char* chars = text.GetString();
    return chars == nullptr ? 0.0 : std::strtod(chars, nullptr);
}

bool ConfigNameIs(const CBasicStr<char>& name, const char* expected) {
    const char* chars = name.GetString();
    return chars != nullptr && std::strcmp(chars, expected) == 0;
}

// *rest points into the characters of name, so it must be used before name changes or goes away.
bool ConfigNameBegins(const CBasicStr<char>& name, const char* prefix, const char** rest) {
    const char* chars = name.GetString();
    const size_t n = std::strlen(prefix);
    if (chars == nullptr || std::strncmp(chars, prefix, n) != 0) {
        return false;
    }
    if (rest != nullptr) {
        *rest = chars + n;
    }
    return true;
}

bool ConfigUnitElement(const CBasicStr<char>& name, int32_t* unit) {
    const char* rest = nullptr;
    if (!ConfigNameBegins(name, "zor", &rest)) {
        return false;
    }
    *unit = ConfigDecimal(rest);
    return true;
}

void ConfigRaiseUnitCount(int32_t unit, int32_t* count) {
    // The range test comes first, so unit + 1 cannot overflow for a saturated number.
    if (ConfigUnitInRange(unit) && unit + 1 > *count) {
        *count = unit + 1;
    }
}
