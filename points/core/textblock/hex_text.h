// Display texts in the text-block files: each UTF-16 code unit as four
// lower-case hexadecimal digits, most significant first.
#pragma once

#include <cstddef>
#include <cstdint>

// Longest text field of the format: 4 x 63 digits and the line end fit the
// 256-byte read limit of a hex-text line.
inline constexpr int32_t kMaxHexUnits = 63;

// '0' to '9' for 0 to 9, 'a' to 'f' for 10 to 15 (the low four bits).
char ToHexDigit(int32_t value);

// Writes 4 x count digits to out (no terminator).
void EncodeHexUnits(const char16_t* units, int32_t count, char* out);

// Builds count units from the first 4 x count characters of text[0, length):
// '0' to '9' and 'a' to 'f' give their value, any other character 0, and a
// character the text does not reach counts as 0, so a short line never
// reads past its end.
void DecodeHexUnits(const char* text, size_t length, char16_t* units, int32_t count);
