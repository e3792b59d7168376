// Small text routines beside the code-page converters: the zero-padded
// decimal text of an integer, the decimal value of a display text and the
// decoding of the "\u" escapes that the controller's XML configuration files
// carry.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/strings/basic_str.h"

// Writes the value as decimal text padded with zeros to the width into out:
// the text of ZeroPaddedText (foundation/strings/text_helpers.h).
void FormatZeroPadded(int32_t value, int32_t width, CBasicStr<char16_t>& out);

// The decimal value of a display text, read as the run-time library's atoi
// reads the text's Windows-1252 bytes: leading white space skipped, an
// optional sign, digits up to the first non-digit; 0 when no digit follows.
// A character outside Windows-1252 (it would be "?") ends the number.  A
// value beyond the 32-bit range gives INT32_MAX or INT32_MIN.
int32_t WideToInt(const CBasicStr<char16_t>& text);
int32_t WideToInt(const char16_t* text, size_t n);

// Reads the source in groups of six bytes, a backslash, "u" and four
// hexadecimal digits each, and gives one character per complete group (a
// character 0 gives nothing).  The first two bytes of a group are not
// looked at.  A byte in a digit position that is not a hexadecimal digit,
// trailing bytes of an incomplete group included, makes the whole result
// empty.
CBasicStr<char16_t> DecodeUnicodeEscapes(const CBasicStr<char>& text);
// The raw form writes into room for n / 6 characters and returns the number
// written.
size_t DecodeUnicodeEscapes(const char* source, size_t n, char16_t* destination);
