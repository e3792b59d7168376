// The two entities that the network login file writes into its texts.
#pragma once

#include <cstdint>

#include "foundation/strings/basic_str.h"

// Decodes "&lt;" to '<' and "&amp;" to '&' into out (which starts empty).
// 0 when the whole text was decoded; -1 when a '&' begins anything else,
// out then holding what came before that '&'.
int32_t XmlDecodeEntities(const CBasicStr<char>& text, CBasicStr<char>& out);
