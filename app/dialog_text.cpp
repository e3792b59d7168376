/*
 * Fetches a message into a stack buffer and returns it as a string.
 */
#include "app/dialog_text.h"

#include "foundation/messages/load_message_text.h"

std::u16string DialogText(int32_t number, int32_t language) {
    char16_t buffer[kMessageTextBufferSize];
    LoadMessageText(number, language, buffer);
    return std::u16string(buffer);
}
