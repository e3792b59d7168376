// Message texts written into a string the caller keeps, so that building a
// row makes no new string for each message it shows.
#pragma once

#include <cstdint>

#include "foundation/messages/message_numbers.h"
#include "foundation/messages/user_prefs.h"
#include "foundation/strings/basic_str.h"

// The message pieces the history texts share (and those of every part,
// message_numbers.h); every word, bracket, colon and blank of a history
// text is a message of the catalogue.
inline constexpr int32_t kMessageMailAddressTo = 1172;
inline constexpr int32_t kMessageArrow = 75;         // "->"
inline constexpr int32_t kMessageMinutes = 44;       // "min"
inline constexpr int32_t kMessageSquareOpen = 352;   // "["
inline constexpr int32_t kMessageSquareClose = 353;  // "]"
inline constexpr int32_t kMessageBlank = 381;        // " " (full width in Japanese and Chinese)
inline constexpr int32_t kMessageKilowatt = 1107;    // "kW"

// The text of the message in the preferences' language replaces the text;
// no catalogue, or a message without a text, gives an empty text.
void SetMessageText(CBasicStr<char16_t>& text, const UserPrefs_t& prefs, int32_t number);
// The same text appended.
void AppendMessageText(CBasicStr<char16_t>& text, const UserPrefs_t& prefs, int32_t number);
