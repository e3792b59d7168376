// Message texts written into a string the caller keeps, so that building a
// row makes no new string for each message it shows.
#pragma once

#include <cstdint>

#include "foundation/messages/user_prefs.h"
#include "foundation/strings/basic_str.h"

// The text of the message in the preferences' language replaces the text;
// no catalogue, or a message without a text, gives an empty text.
void SetMessageText(CBasicStr<char16_t>& text, const UserPrefs_t& prefs, int32_t number);
// The same text appended.
void AppendMessageText(CBasicStr<char16_t>& text, const UserPrefs_t& prefs, int32_t number);
