/*
 * Keeps a name as either literal text or a message number: each setter fills one side and resets
 * the other, so that text, number and flag agree.
 */
#include "foundation/strings/utl_name.h"

CUtlName::CUtlName() : m_Text(32) {
    m_Text.Empty();
}

CUtlName& CUtlName::operator=(const CUtlName& other) {
    // Text, number and flag are copied together; text alone would leave the target in its old
    // state.
    m_Text = other.m_Text;
    m_nStringId = other.m_nStringId;
    m_bFromCatalogue = other.m_bFromCatalogue;
    return *this;
}

void CUtlName::SetName(const CBasicStr<char16_t>& name) {
    if (name.GetString() == nullptr) {
        m_Text.Empty();  // a string without a buffer is an empty name
    } else {
        m_Text = name;
    }
    m_bFromCatalogue = 0;
    m_nStringId = -1;
}

void CUtlName::SetName(const char16_t* text, int32_t count) {
    m_Text.Assign(text, count);
    m_bFromCatalogue = 0;
    m_nStringId = -1;
}

void CUtlName::SetStringId(int32_t string_id) {
    m_nStringId = string_id;
    m_bFromCatalogue = 1;
    m_Text.Empty();
}
