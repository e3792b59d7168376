// Small routines on raw character arrays (the fixed-size name fields of
// points, groups and accounts, magic texts of stored files) and the
// zero-padded decimal text of an integer.
#pragma once

#include <cstdint>

#include "foundation/strings/basic_str.h"

// Writes n zero characters; nothing for n <= 0 or a null destination.
// Returns 0.
int32_t ClearWideText(char16_t* destination, int32_t n);

// Copies characters until n have been copied or a NUL has been copied; when
// n is reached no NUL is added.
void CopyWideText(const char16_t* source, char16_t* destination, int32_t n);

// Compares two NUL-terminated texts byte by byte as signed characters:
// 1 when a sorts after b, -1 when before, 0 when equal; a prefix sorts first.
int32_t CompareText(const char* a, const char* b);

// The value as decimal text padded with zeros to the width (the minus sign
// inside the width; a negative width pads with blanks on the right), at most
// 31 characters, as display text.
CBasicStr<char16_t> ZeroPaddedText(int32_t value, int32_t width);
// The same text as ASCII bytes into room for kZeroPaddedMaxChars, without a
// terminator; returns the count.
inline constexpr int32_t kZeroPaddedMaxChars = 31;
int32_t ZeroPaddedBytes(int32_t value, int32_t width, char* text);

// Display text of n ASCII bytes (each byte the character of its value).
CBasicStr<char16_t> AsciiText(const char* bytes, int32_t n);
CBasicStr<char16_t> MakeZeroPaddedText(int32_t value, int32_t width);
