#include "foundation/messages/string_manager.h"

#include <atomic>
#include <type_traits>

#include "foundation/messages/current_user_prefs.h"

namespace {

std::atomic<CStringManager*> g_catalogue{nullptr};

// The capacity of the text given without a catalogue.
constexpr int32_t kEmptyCapacityBytes = 32;

constexpr int32_t kEnglish = 2;

}  // namespace

template <class Self>
auto* CStringManager::TableOf(Self& catalogue, int32_t language) {
    using Table =
        std::conditional_t<std::is_const_v<Self>, const CBuiltInStringTable, CBuiltInStringTable>;
    Table* tables[kLanguageCount] = {
        &catalogue.m_Japanese, &catalogue.m_Chinese,   &catalogue.m_English, &catalogue.m_French,
        &catalogue.m_German,   &catalogue.m_Italian,   &catalogue.m_Spanish, &catalogue.m_Korean,
        &catalogue.m_Dutch,    &catalogue.m_Portuguese};
    if (language < 0 || language >= kLanguageCount) {
        language = kEnglish;
    }
    return tables[language];
}

CStringManager::CStringManager() {
    // Every table ready before the catalogue can be found, so a lookup from
    // any thread finds it complete.
    for (int32_t language = 0; language < kLanguageCount; ++language) {
        TableOf(*this, language)->BuildIndex();
    }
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

const CBuiltInStringTable& CStringManager::GetLanguageTable(int32_t language) const {
    return *TableOf(*this, language);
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
