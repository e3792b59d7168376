// The message catalogue: the ten built-in language tables, each indexed by
// message number, and the lookup of a message's text in the language of a
// user's display preferences.  It is made once at start and read without a
// lock by every thread afterwards.  The tables look their texts up where
// they lie in the program's read-only data, so making the catalogue writes
// only the few words of each table, and no lookup writes anything.
#pragma once

#include <cstdint>

#include "foundation/base/root_object.h"
#include "foundation/messages/string_table.h"
#include "foundation/messages/user_prefs.h"
#include "foundation/strings/basic_str.h"

class CStringManager : public CFrmRootObject {
public:
    static constexpr int32_t kLanguageCount = 10;

    // Registers this catalogue when none is registered.
    CStringManager();
    // A registered catalogue withdraws its registration, so no lookup ever
    // reaches a destroyed catalogue.
    ~CStringManager() override;
    CStringManager(const CStringManager&) = delete;
    CStringManager& operator=(const CStringManager&) = delete;

    // The catalogue in use, or null before one is made.
    static CStringManager* GetCatalogue();

    // The text of the message in the preferences' language (0 .. 9; any
    // other value: English) from the registered catalogue, as a new string.
    // Without a catalogue: an empty string with a capacity of 32 bytes.  A
    // message without a text, or a number outside the tables, gives an
    // empty text.
    static CBasicStr<char16_t> GetString(const UserPrefs_t& prefs, int32_t number);
    // GetString with the system default user's preferences.
    static CBasicStr<char16_t> GetUserString(int32_t number);

    // The table of a language value, ready for lookups; any value outside
    // 0 .. 9 gives English.
    const CBuiltInStringTable& GetLanguageTable(int32_t language) const;

private:
    // The table of a language value of the catalogue, const as it is.
    template <class Self>
    static auto* TableOf(Self& catalogue, int32_t language);

    // In the order of the language values 0 .. 9.
    CJStringTable m_Japanese;
    CCStringTable m_Chinese;
    CEStringTable m_English;
    CFStringTable m_French;
    CGStringTable m_German;
    CIStringTable m_Italian;
    CSStringTable m_Spanish;
    CKStringTable m_Korean;
    CDStringTable m_Dutch;
    CPStringTable m_Portuguese;
};
