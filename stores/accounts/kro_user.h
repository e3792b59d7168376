// One user record of the accounts: the built-in users, the group entries and
// the web users, with their display preferences and permission maps.  Each
// record loads from and saves to the accounts file through one step list.
#pragma once

#include <cstdint>
#include <map>
#include <utility>

#include "foundation/base/root_object.h"
#include "foundation/containers/long_array.h"
#include "foundation/containers/obj_array.h"
#include "foundation/messages/user_prefs.h"
#include "foundation/strings/basic_str.h"
#include "stores/accounts/utl_hash_str.h"

class CUtlFFSFileExt;

// A login session's address and flag; nothing in this system sets them.
struct CKroAuthUserState {
    int32_t address = 0;
    bool flag = false;
};

// The group state of the manager; nothing in this system reads it.
struct CKroGState {
    CKroAuthUserState state;
};

// The preference state of a user: a valid flag and the seven values.
struct KroUserPrefState_t {
    uint8_t valid = 0;
    UserPrefs_t prefs;
};

// Permission map: a key pair mapped to a list of 16-bit values, ordered by
// the key pair.
using KroPermissionKey_t = std::pair<int32_t, int32_t>;
using CKroPermissionMap = std::map<KroPermissionKey_t, CUtlObjArray<int16_t>>;

class CKroUserAbst : public CFrmRootObject {
public:
    static constexpr int32_t kNameCapacity = 32;   // characters
    static constexpr int32_t kLoginCapacity = 16;  // bytes

    CKroUserAbst();
    explicit CKroUserAbst(int32_t id);
    CKroUserAbst(const CKroUserAbst& other) = default;
    CKroUserAbst& operator=(const CKroUserAbst& other) = default;
    ~CKroUserAbst() override = default;

    // The user record: valid flag, the seven preferences (each within its
    // range) and the permission map.  True only when every field was read.
    [[nodiscard]] virtual bool Load(CUtlFFSFileExt& file);
    // Writes what Load reads, in the same order and widths.
    [[nodiscard]] virtual bool Save(CUtlFFSFileExt& file);
    // Id -1, kind 0, no texts, default preferences not valid, no permissions.
    virtual void Reset();

    int32_t GetId() const { return id_; }
    void SetId(int32_t id) { id_ = id; }
    int32_t GetKind() const { return kind_; }
    void SetKind(int32_t kind) { kind_ = kind; }
    const CBasicStr<char16_t>& GetName() const { return name_; }
    void SetName(const char16_t* name) { name_.SetText(name); }
    const CBasicStr<char>& GetLoginText() const { return login_; }
    void SetLoginText(const char* text) { login_.SetText(text); }
    const KroUserPrefState_t& GetPrefState() const { return state_; }
    KroUserPrefState_t& PrefState() { return state_; }
    const CKroPermissionMap& GetPermissions() const { return permissions_; }
    CKroPermissionMap& Permissions() { return permissions_; }

protected:
    template <class Io>
    bool TransferUserRecord(Io& io);

    int32_t id_ = -1;
    int32_t kind_ = 0;
    CBasicStr<char16_t> name_{kNameCapacity * 2};
    CBasicStr<char> login_{kLoginCapacity};
    CKroAuthUserState auth_state_;
    KroUserPrefState_t state_;
    CKroPermissionMap permissions_;
    int32_t reserved_ = 0;
};

// A group entry: the settings file's preferences are installed into these.
class CKroUserG : public CKroUserAbst {
public:
    CKroUserG();
    explicit CKroUserG(int32_t id);

    // The further int and the permission map (no name, no preferences).
    [[nodiscard]] bool Load(CUtlFFSFileExt& file) override;
    [[nodiscard]] bool Save(CUtlFFSFileExt& file) override;
    void Reset() override;

    int32_t GetFurther() const { return further_; }

private:
    template <class Io>
    bool Transfer(Io& io);

    int32_t further_ = -1;
};

// A web user: identifiers, a password digest and a user record.
class CKroUserWeb : public CKroUserAbst {
public:
    static constexpr int32_t kIdentifiers = 60;
    static constexpr int32_t kNameLength = 15;      // UTF-16 characters stored
    static constexpr int32_t kPasswordLength = 15;  // bytes stored (old form)

    CKroUserWeb();

    // The old form: the password as a text that is digested.
    [[nodiscard]] bool Load(CUtlFFSFileExt& file) override;
    [[nodiscard]] bool Save(CUtlFFSFileExt& file) override;
    void Reset() override;
    // The new form: the password as a stored digest.
    virtual bool LoadV5(CUtlFFSFileExt& file);

    int32_t GetFurther() const { return further_; }
    const CLongArray& GetIdentifiers() const { return identifiers_; }
    const CUtlHashStr& GetPassword() const { return password_; }

private:
    template <class Io, bool kStoredDigest>
    bool Transfer(Io& io);

    int32_t further_ = -1;
    CLongArray identifiers_{kIdentifiers};
    CUtlHashStr password_;
};
