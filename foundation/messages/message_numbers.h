// The numbers of the catalogue's messages that texts of more than one part
// of the program share: the symbols between their words and the header
// lines of both exports.  A message used by one part only is numbered there.
#pragma once

#include <cstdint>

inline constexpr int32_t kMessageColon = 49;        // ":"
inline constexpr int32_t kMessageDash = 51;         // "-"
inline constexpr int32_t kMessageOpen = 339;        // "("
inline constexpr int32_t kMessageClose = 340;       // ")"
inline constexpr int32_t kMessagePlainBlank = 382;  // " " in every language

inline constexpr int32_t kMessageControllerName = 999;
inline constexpr int32_t kMessageExportDate = 4262;
inline constexpr int32_t kMessageVersion = 4263;
