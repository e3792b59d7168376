// The formatters print numbers as 8-bit text with the run-time library and
// show them as display text; this is that one step.
#pragma once

#include "foundation/strings/basic_str.h"

// The display text of an 8-bit printed text, byte by byte through
// Windows-1252.
CBasicStr<char16_t> WidenPrinted(const char* text);
