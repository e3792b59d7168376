// A display name held either as a literal 16-bit text or as the message
// number of the catalogue that gives it; its text in a user's language is
// looked up only when the name is shown.
#pragma once

#include <cstdint>

#include "foundation/base/root_object.h"
#include "foundation/strings/basic_str.h"

struct UserPrefs_t;

class CUtlName : public CFrmRootObject {
public:
    // Empty text (capacity 32 bytes), message number -1, not from the catalogue.
    CUtlName();
    CUtlName(const CUtlName& other) = default;
    CUtlName& operator=(const CUtlName& other);

    // The name is this text; the message number is dropped.
    void SetName(const CBasicStr<char16_t>& name);
    // The name is the first count units of the text (count >= 0).
    void SetName(const char16_t* text, int32_t count);
    // The name is this message of the catalogue; the text is emptied (its
    // capacity kept).
    void SetStringId(int32_t string_id);

    // The display text: the message in the preferences' language when the
    // name is a message number, else a copy of the text.  Defined with the
    // display formatting of the application.
    CBasicStr<char16_t> GetText(const UserPrefs_t& prefs) const;

    const CBasicStr<char16_t>& GetName() const { return m_Text; }
    int32_t GetStringId() const { return m_nStringId; }
    bool IsFromCatalogue() const { return m_bFromCatalogue != 0; }

private:
    CBasicStr<char16_t> m_Text;
    int32_t m_nStringId = -1;
    int32_t m_bFromCatalogue = 0;
};
