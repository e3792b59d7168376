// The conventions that every reader of the controller's XML configuration
// files shares: a value is the character data of an element, taken out of
// the text after its surrounding line ends are trimmed, and read as a decimal
// number (a flag being any value other than 0); a unit element is one whose
// name begins with "zor", followed by the unit number 0..5.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/strings/basic_str.h"

// Unit numbers run 0..5.
inline constexpr int32_t kConfigUnitCount = 6;

inline bool ConfigUnitInRange(int32_t unit) {
    return unit >= 0 && unit < kConfigUnitCount;
}

// The text of a Characters range: trimmed of a leading and then a trailing
// CR LF when it holds two bytes or more, then copied out of the text (empty
// when the range does not lie within it).
CBasicStr<char> ConfigValueText(const CBasicStr<char>& text, int32_t start, int32_t length);

// The decimal value of a text: leading white space skipped, one optional
// sign, digits up to the first other byte; 0 without digits (so an empty
// element reads 0) and for a null text.  A value beyond the 32-bit range
// gives INT32_MAX or INT32_MIN.
int32_t ConfigDecimal(const char* text);
inline int32_t ConfigDecimal(const CBasicStr<char>& text) {
    return ConfigDecimal(text.GetString());
}

// The decimal value of a text as a double, read the way the run-time
// library reads one (leading white space skipped, 0 without a number).
double ConfigReal(const CBasicStr<char>& text);

// Whether the element name is exactly the text.
bool ConfigNameIs(const CBasicStr<char>& name, const char* expected);

// Whether the element name begins with the prefix; *rest then points at
// the bytes after it.
bool ConfigNameBegins(const CBasicStr<char>& name, const char* prefix, const char** rest);

// Whether the name is a unit element; *unit is then its number (0 when no
// digits follow "zor", saturated like every decimal value).
bool ConfigUnitElement(const CBasicStr<char>& name, int32_t* unit);

// A unit element numbered 0..5 raises the count to its number + 1 when that
// is larger; any other number leaves it.
void ConfigRaiseUnitCount(int32_t unit, int32_t* count);

// The index of the table entry whose name is the element's name, or -1.
template <class Entry, size_t N>
int32_t ConfigFindName(const CBasicStr<char>& name, const Entry (&table)[N]) {
    for (size_t i = 0; i < N; ++i) {
        if (ConfigNameIs(name, table[i].name)) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}
