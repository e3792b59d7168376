/*
 * Keeps a small login list that starts from build settings and lets an XML file overwrite its
 * first entry. The constructor fills in the defaults and then loads the file, whose elements
 * arrive through StartElement, Characters and EndElement. Those three share m_nLevel, the depth
 * reached in the expected nesting, and m_Key, the field that the next text belongs to. create
 * publishes one list for the whole process, and getObj hands it out.
 */
#include "stores/config/net_user_passwd.h"

#include <cstring>
#include <new>

#include "foundation/base/error_report.h"
#include "stores/config/config_value.h"
#include "stores/config/xml_decode_entities.h"

// The built-in entries are build settings (cmake/settings.cmake).
#ifndef TABULON_LOGIN_USER0_NAME
#define TABULON_LOGIN_USER0_NAME ""
#endif
#ifndef TABULON_LOGIN_USER0_PASSWD
#define TABULON_LOGIN_USER0_PASSWD ""
#endif
#ifndef TABULON_LOGIN_USER0_LEVEL
#define TABULON_LOGIN_USER0_LEVEL 5
#endif
#ifndef TABULON_LOGIN_USER1_NAME
#define TABULON_LOGIN_USER1_NAME ""
#endif
#ifndef TABULON_LOGIN_USER1_PASSWD
#define TABULON_LOGIN_USER1_PASSWD ""
#endif
#ifndef TABULON_LOGIN_USER1_LEVEL
#define TABULON_LOGIN_USER1_LEVEL 5
#endif

namespace {

// The tests store this file compressed, with ".gz" added to the name; a plain file under this name
// is not read.
constexpr char kLoginFile[] = "/FLASH/login.pas";

struct BuiltInEntry {
    const char* name;
    const char* passwd;
    int32_t level;
};
constexpr BuiltInEntry kBuiltIn[CNetUserPasswd::kDefaultEntryCount] = {
    {TABULON_LOGIN_USER0_NAME, TABULON_LOGIN_USER0_PASSWD, TABULON_LOGIN_USER0_LEVEL},
    {TABULON_LOGIN_USER1_NAME, TABULON_LOGIN_USER1_PASSWD, TABULON_LOGIN_USER1_LEVEL},
};

CNetUserPasswd* g_list = nullptr;

// Copies at most 63 characters and terminates the field.
void StoreText(char (&field)[NetUserPasswdEntry_t::kTextCapacity], const char* text,
               int32_t length) {
    // One byte stays free for the NUL, so 70 characters are cut to 63.
    const int32_t n = length < NetUserPasswdEntry_t::kTextCapacity - 1
                          ? length
                          : NetUserPasswdEntry_t::kTextCapacity - 1;
    // Clearing the whole field supplies the NUL and removes the rest of a longer earlier text.
    std::memset(field, 0, sizeof field);
    if (text != nullptr && n > 0) {
        std::memcpy(field, text, static_cast<size_t>(n));
    }
}

}  // namespace

CNetUserPasswd::CNetUserPasswd() {
    // The defaults must come first, because the file overwrites single fields and leaves the
    // others as they are.
    SetDefaults();
    (void)Load(kLoginFile, true);  // without the file (or with a broken one) the defaults stand
}

void CNetUserPasswd::SetDefaults() {
    // Entry 2 is cleared too, but the count of 2 keeps it out of reach of GetEntry.
    for (NetUserPasswdEntry_t& entry : m_Entries) {
        entry = NetUserPasswdEntry_t();
    }
    for (int32_t i = 0; i < kDefaultEntryCount; ++i) {
        StoreText(m_Entries[i].name, kBuiltIn[i].name,
                  static_cast<int32_t>(std::strlen(kBuiltIn[i].name)));
        StoreText(m_Entries[i].passwd, kBuiltIn[i].passwd,
                  static_cast<int32_t>(std::strlen(kBuiltIn[i].passwd)));
        m_Entries[i].level = kBuiltIn[i].level;
    }
    m_nCount = kDefaultEntryCount;
}

void CNetUserPasswd::create() {
    if (g_list == nullptr) {
        // The nothrow form gives null instead of an exception, so running out of memory ends in
        // fatalError.
        g_list = new (std::nothrow) CNetUserPasswd();
        if (g_list == nullptr) {
            fatalError();
        }
    }
}

CNetUserPasswd* CNetUserPasswd::getObj() {
    return g_list;
}

const NetUserPasswdEntry_t* CNetUserPasswd::GetEntry(int32_t index) const {
    // The pointer leads into the list itself, so it is valid only as long as the list.
    return index >= 0 && index < m_nCount ? &m_Entries[index] : nullptr;
}

void CNetUserPasswd::ClearParseState() {
    m_Key = Key::kNone;
    // A document that broke off inside the data element would otherwise leave level 2 behind, and
    // the next one could set fields without its outer elements.
    m_nLevel = 0;
}

void CNetUserPasswd::StartElement(const CBasicStr<char>& name, CSaxAttributes* attributes) {
    (void)attributes;
    // A nested unknown element thus drops the key, and text that follows it inside the same field
    // is ignored.
    m_Key = Key::kNone;
    if (m_nLevel == 0 && ConfigNameIs(name, "login-user-name-passwd")) {
        m_nLevel = 1;
    } else if (m_nLevel == 1 && ConfigNameIs(name, "login-user-passwd-data")) {
        m_nLevel = 2;
    } else if (m_nLevel == 2) {
        if (ConfigNameIs(name, "login-user-name")) {
            m_Key = Key::kName;
        } else if (ConfigNameIs(name, "login-user-passwd")) {
            m_Key = Key::kPasswd;
        } else if (ConfigNameIs(name, "login-level")) {
            m_Key = Key::kLevel;
        }
    }
}

void CNetUserPasswd::Characters(const CBasicStr<char>& text, int32_t start, int32_t length) {
    if (m_Key == Key::kNone) {
        return;
    }
    const CBasicStr<char> value = ConfigValueText(text, start, length);
    // Every data block writes entry 0, so a second block overwrites what the first one set.
    NetUserPasswdEntry_t& entry = m_Entries[0];
    if (m_Key == Key::kLevel) {
        entry.level = ConfigDecimal(value);
        return;
    }
    // The decoded text is stored whatever the decoding answered.
    CBasicStr<char> decoded;
    XmlDecodeEntities(value, decoded);
    StoreText(m_Key == Key::kName ? entry.name : entry.passwd, decoded.GetString(),
              decoded.GetLength());
}

void CNetUserPasswd::EndElement(const CBasicStr<char>& name) {
    m_Key = Key::kNone;
    // Only the end tag that matches the current level steps back out; the end of a field or of an
    // unknown element leaves the level alone.
    if (m_nLevel == 2 && ConfigNameIs(name, "login-user-passwd-data")) {
        m_nLevel = 1;
    } else if (m_nLevel == 1 && ConfigNameIs(name, "login-user-name-passwd")) {
        m_nLevel = 0;
    }
}
