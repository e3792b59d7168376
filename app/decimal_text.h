// Reading decimal integers out of text the way the tool's text files need it:
// leading white space and one sign allowed, reading stops at the first other
// character, and a value beyond 32 bits saturates instead of overflowing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The integer at the start of the text, 0 when there is none.
int32_t ReadLeadingInt(std::u16string_view text);

// Reads one integer at *pos (after white space); on success stores it in
// *value, moves *pos past it, sets *beyond (when asked) to whether it was
// beyond 32 bits and returns true.  Without digits there the result is false
// and nothing changes.
bool ScanInt(std::u16string_view text, size_t* pos, int32_t* value, bool* beyond = nullptr);

// True when the text holds nothing but the white space ScanInt skips.
bool IsBlankText(std::u16string_view text);
