/*
 * Finds a message in the table of the preferences' language and writes or appends it to the
 * caller's string.
 */
#include "history/message_text.h"

#include "foundation/messages/string_manager.h"

namespace {

const char16_t* MessageOf(const UserPrefs_t& prefs, int32_t number) {
    const CStringManager* catalogue = CStringManager::GetCatalogue();
    // The catalogue is asked for on each call, so one that appears later is picked up.
    const char16_t* text = catalogue != nullptr
                               ? catalogue->GetLanguageTable(prefs.language).GetText(number)
                               : nullptr;
    return text != nullptr ? text : u"";
}

}  // namespace

void SetMessageText(CBasicStr<char16_t>& text, const UserPrefs_t& prefs, int32_t number) {
    text.SetText(MessageOf(prefs, number));
}

void AppendMessageText(CBasicStr<char16_t>& text, const UserPrefs_t& prefs, int32_t number) {
    text.AppendText(MessageOf(prefs, number));
}
