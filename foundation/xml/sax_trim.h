// The trim every configuration reader applies to a Characters range of two
// bytes or more: a leading CR LF is dropped, and only then a trailing one.
// A range that does not begin with CR LF (text on lines ended by LF alone)
// is left as it is.
#pragma once

#include <cstdint>

#include "foundation/strings/basic_str.h"

void SaxTrimLineEnds(const CBasicStr<char>& text, int32_t* start, int32_t* length);
