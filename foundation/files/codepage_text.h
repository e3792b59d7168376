// Small text routines beside the code-page converters: the decimal value of
// a display text and the decoding of the "\u" escapes that the controller's
// XML configuration files carry.
#pragma once

#include <cstddef>
#include <cstdint>

// The decimal value of a display text, read as the run-time library's atoi
// reads the text's Windows-1252 bytes: leading white space skipped, an
// optional sign, digits up to the first non-digit; 0 when no digit follows.
// A character outside Windows-1252 (it would be "?") ends the number.  A
// value beyond the 32-bit range gives INT32_MAX or INT32_MIN.
int32_t WideToInt(const char16_t* text, size_t n);

// Reads the source in groups of six bytes, a backslash, "u" and four
// hexadecimal digits each, and writes one character per complete group (a
// character 0 writes nothing).  The first two bytes of a group are not
// looked at.  A byte in a digit position that is not a hexadecimal digit,
// trailing bytes of an incomplete group included, makes the whole result
// empty.  The destination has room for n / 6 characters; returns the number
// written.
size_t DecodeUnicodeEscapes(const char* source, size_t n, char16_t* destination);
