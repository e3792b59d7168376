#include "foundation/messages/string_manager.h"

#include <atomic>

#include "foundation/messages/current_user_prefs.h"

namespace {

std::atomic<CStringManager*> g_catalogue{nullptr};

// The capacity of the text given without a catalogue.
constexpr int32_t kEmptyCapacityBytes = 32;

constexpr int32_t kEnglish = 2;

}  // namespace

CStringManager::CStringManager() {
    CStringManager* none = nullptr;
    g_catalogue.compare_exchange_strong(none, this);
}

CStringManager::~CStringManager() {
    CStringManager* self = this;
    g_catalogue.compare_exchange_strong(self, nullptr);
}

CStringManager* CStringManager::GetCatalogue() {
    return g_catalogue.load();
}

const CStringTable& CStringManager::GetLanguageTable(int32_t language) const {
    const CStringTable* tables[kLanguageCount] = {&m_Japanese, &m_Chinese,   &m_English, &m_French,
                                                  &m_German,   &m_Italian,   &m_Spanish, &m_Korean,
                                                  &m_Dutch,    &m_Portuguese};
    if (language < 0 || language >= kLanguageCount) {
        language = kEnglish;
    }
    const CStringTable* table = tables[language];
    std::call_once(m_Indexed[language], [table] { const_cast<CStringTable*>(table)->BuildIndex(); });
    return *table;
}

CBasicStr<char16_t> CStringManager::GetString(const UserPrefs_t& prefs, int32_t number) {
    const CStringManager* catalogue = g_catalogue.load();
    if (catalogue == nullptr) {
        return CBasicStr<char16_t>(kEmptyCapacityBytes);
    }
    // The text, copied once: the same string as a copy of a 32-byte work
    // string that took the text (exact capacity, 2 bytes for an empty text).
    const char16_t* text = catalogue->GetLanguageTable(prefs.language).GetText(number);
    if (text == nullptr) {
        text = u"";
    }
    return CBasicStr<char16_t>(text, CBasicStr<char16_t>::TextLength(text));
}

CBasicStr<char16_t> CStringManager::GetUserString(int32_t number) {
    UserPrefs_t prefs;
    GetCurrentUserPrefs(prefs);
    return GetString(prefs, number);
}
