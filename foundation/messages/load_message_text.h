// The text of a message in a given language, copied into a caller's fixed
// buffer (the dialogs take their texts this way).
#pragma once

#include <cstdint>

// The size of the buffer in UTF-16 characters, terminator included.
inline constexpr int32_t kMessageTextBufferSize = 1024;

// Writes the text of the message in the language (0 .. 9; any other value:
// English) into the buffer of kMessageTextBufferSize characters: at most
// kMessageTextBufferSize - 1 characters and always a terminator.  No
// catalogue or an unknown number gives an empty buffer; a null buffer is
// left alone.
void LoadMessageText(int32_t number, int32_t language, char16_t* buffer);
