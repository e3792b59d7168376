// Message numbers of the dialogs' texts, and their lookup in a language.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/messages/message_numbers.h"

inline constexpr int32_t kMsgNowSaving = 4059;    // "Now Saving."
inline constexpr int32_t kMsgCancel = 56;         // "Cancel"
inline constexpr int32_t kMsgInformation = 1894;  // "Information"
inline constexpr int32_t kMsgFileSaved = 3287;    // "File has been saved."
inline constexpr int32_t kMsgFileName = 1216;     // "File name"
inline constexpr int32_t kMsgError = 1487;        // "Error"
inline constexpr int32_t kMsgInvalidData = 2147;  // "Invalid data"
inline constexpr int32_t kMsgOutputError = 3290;  // "File Output Error"
inline constexpr int32_t kMsgOk = 55;             // "OK"

inline constexpr int32_t kLanguageEnglish = 2;

// The message's text in the language (0..9; any other value: English).
std::u16string DialogText(int32_t number, int32_t language);
