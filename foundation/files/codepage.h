// Conversion between display text (16-bit characters) and the 8-bit code
// pages of the system: Windows-1252, Shift-JIS, GB and KSC.
//
// Bytes become display text through Windows-1252 or Shift-JIS; a byte or
// code without a character disappears.  Display text becomes bytes in any of
// the four; a character that the code page lacks (private-use characters and
// each half of a surrogate pair among them) becomes "?".  Where a character
// stands under several codes the lowest is written.  There are no converters
// from GB or KSC bytes.
#pragma once

#include <cstddef>

#include "foundation/files/codepage_index.h"
#include "foundation/strings/basic_str.h"

// Each converter returns a new string (starting with a capacity of 32 bytes
// and grown as needed); the source is not changed.
CBasicStr<char16_t> Latin1ToWide(const CBasicStr<char>& text);
CBasicStr<char16_t> SJISToWide(const CBasicStr<char>& text);
CBasicStr<char> WideToLatin1(const CBasicStr<char16_t>& text);
CBasicStr<char> WideToSJIS(const CBasicStr<char16_t>& text);
CBasicStr<char> WideToGB(const CBasicStr<char16_t>& text);
CBasicStr<char> WideToKSC(const CBasicStr<char16_t>& text);
CBasicStr<char> WideToCodePage(CodePage page, const CBasicStr<char16_t>& text);

// The raw converters read exactly n units of the source and write into a
// destination the caller sized: n characters at most for bytes to display
// text, 2 * n bytes at most for display text to bytes.  They return the
// number of units written and never write a terminator; display text to
// bytes may leave one stray byte at the returned count (inside the room).
inline constexpr size_t kMaxBytesPerCharacter = 2;

size_t Latin1ToWide(const char* source, size_t n, char16_t* destination);
// A byte 0x81..0x9F or 0xE0..0xEF leads a two-byte code with the byte after
// it; a lead byte in the last position forms no code and is dropped.
size_t SJISToWide(const char* source, size_t n, char16_t* destination);

// Display text to bytes: the one algorithm behind WideToLatin1, WideToSJIS,
// WideToGB and WideToKSC, the page one of their four tables.  The CSV
// writers call it with the page of the user's language.
size_t WideToCodePage(CodePage page, const char16_t* source, size_t n, char* destination);
// The same with the page's index (CodePageIndexOf), for a writer that
// converts many short texts.
size_t WideToCodePage(const CodePageIndex& index, const char16_t* source, size_t n,
                      char* destination);
