// The network login list of "/FLASH/login.pas": two built-in entries whose
// names, passwords and levels are build settings, the first of which the
// file may replace.  One process-wide list is made by the network
// configuration and kept until the process ends.  Nothing in this system
// consults it, and no password is ever printed.
#pragma once

#include <cstdint>

#include "stores/config/config_reader.h"

struct NetUserPasswdEntry_t {
    static constexpr int32_t kTextCapacity = 64;  // 63 characters and a NUL
    char name[kTextCapacity] = {};
    char passwd[kTextCapacity] = {};
    int32_t reserved = 0;
    int32_t level = 0;
};

class CNetUserPasswd final : public CSysInitReader {
public:
    static constexpr int32_t kEntryRoom = 3;
    static constexpr int32_t kDefaultEntryCount = 2;

    // The built-in entries, then the file.
    CNetUserPasswd();
    ~CNetUserPasswd() override = default;
    CNetUserPasswd(const CNetUserPasswd&) = delete;
    CNetUserPasswd& operator=(const CNetUserPasswd&) = delete;

    // Makes the process-wide list when there is none yet (reading the file);
    // a later call does nothing.
    static void create();
    // The process-wide list; null before create.
    static CNetUserPasswd* getObj();

    int32_t GetCount() const { return m_nCount; }
    // The entry 0 .. count - 1; null for any other index.
    const NetUserPasswdEntry_t* GetEntry(int32_t index) const;

    void StartElement(const CBasicStr<char>& name, CSaxAttributes* attributes) override;
    void Characters(const CBasicStr<char>& text, int32_t start, int32_t length) override;
    void EndElement(const CBasicStr<char>& name) override;

private:
    enum class Key { kNone, kName, kPasswd, kLevel };

    void ClearParseState() override;
    void SetDefaults();

    NetUserPasswdEntry_t m_Entries[kEntryRoom];
    int32_t m_nCount = kDefaultEntryCount;
    Key m_Key = Key::kNone;
    int32_t m_nLevel = 0;
};
