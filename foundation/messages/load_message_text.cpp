/*
 * Looks the text up through CStringManager::GetString and cuts it to the fixed buffer.
 */
#include "foundation/messages/load_message_text.h"

#include <algorithm>

#include "foundation/messages/string_manager.h"

void LoadMessageText(int32_t number, int32_t language, char16_t* buffer) {
    if (buffer == nullptr) {
        return;
    }
    UserPrefs_t prefs;
    prefs.language = language;
    const CBasicStr<char16_t> text = CStringManager::GetString(prefs, number);
    // A text of 2000 characters gives 1023, leaving the last place for the terminator.
    const int32_t count = std::min(text.GetLength(), kMessageTextBufferSize - 1);
    if (count > 0) {
        std::copy_n(text.GetString(), count, buffer);
    }
    buffer[std::max(count, 0)] = 0;
}
