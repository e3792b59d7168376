// Test fixtures of the accounts: a scratch working directory whose
// DBdata/sflfs is the controller file system, and the accounts file built
// field by field with the little-endian writer and packed with zlib's own
// gzip mode, independently of the program's readers and writers.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/crypto/crypto_test_util.h"
#include "foundation/files/ffs_ops.h"
#include "foundation/files/files_test_fixture.h"
#include "platform/host_file.h"
#include "stores/accounts/kro_auth_manager.h"
#include "tests/support/le_writer.h"
#include "tests/support/scratch_dir.h"

namespace auth_test {

struct PermEntry {
    int32_t first = 0;
    int32_t second = 0;
    std::vector<int16_t> values;
    int32_t value_count = INT32_MIN;  // as stored; INT32_MIN: the number of values
};

struct UserRec {
    uint8_t valid = 0;
    std::array<int32_t, 7> prefs{2, 0, 0, 0, 0, 0, 1};
    std::vector<PermEntry> perms;
    int32_t perm_count = INT32_MIN;  // as stored; INT32_MIN: the number of entries
};

struct WebRec {
    int32_t id = -1;
    int32_t kind = 0;
    std::u16string name;
    std::string password;        // old form: the text; new form: digest of it when set
    bool stored_digest = false;  // new form: whether the digest bytes follow
    int32_t further = -1;
    std::vector<int32_t> ids;
    int32_t id_count = INT32_MIN;  // as stored; INT32_MIN: the number of ids
    UserRec user;
};

struct GroupRec {
    int32_t further = -1;
    std::vector<PermEntry> perms;
};

struct Lock {
    bool enabled = false;
    std::string password;  // old form: the text; new form: 32 digest bytes when enabled
};

struct AuthFile {
    std::string start = "KroAuth START";
    int32_t version = 5;
    Lock service1{true, std::string(32, '\x11')};  // new form: flag and digest
    Lock service2{false, std::string(32, '\x22')};
    Lock screen;
    Lock hws;
    Lock third;
    UserRec user1;
    UserRec user0;
    int32_t count = 99;
    std::vector<WebRec> web;
    int32_t web_count = INT32_MIN;  // as stored; INT32_MIN: the number of records
    GroupRec group_builtin;
    std::vector<GroupRec> groups;
    int32_t group_count = INT32_MIN;
    std::string end = "KroAuth END";
};

inline int32_t Stored(int32_t given, size_t actual) {
    return given == INT32_MIN ? static_cast<int32_t>(actual) : given;
}

inline void WritePerms(LeWriter& w, const std::vector<PermEntry>& perms, int32_t count) {
    w.I32(Stored(count, perms.size()));
    for (const PermEntry& p : perms) {
        w.I32(p.first).I32(p.second);
        w.I32(Stored(p.value_count, p.values.size()));
        for (int16_t v : p.values) {
            w.I16(v);
        }
    }
}

inline void WriteUser(LeWriter& w, const UserRec& u) {
    w.U8(u.valid);
    for (int32_t p : u.prefs) {
        w.I32(p);
    }
    WritePerms(w, u.perms, u.perm_count);
}

inline void WriteGroup(LeWriter& w, const GroupRec& g) {
    w.I32(g.further);
    WritePerms(w, g.perms, INT32_MIN);
}

inline void WriteWeb(LeWriter& w, const WebRec& r, bool new_form) {
    w.I32(r.id).I32(r.kind).Wide(r.name, 15);
    if (new_form) {
        w.U8(r.stored_digest ? 1 : 0);
        if (r.stored_digest) {
            w.Fixed(r.password, 32);
        }
    } else {
        w.Fixed(r.password, 15);
    }
    w.I32(r.further).I32(Stored(r.id_count, r.ids.size()));
    for (int32_t id : r.ids) {
        w.I32(id);
    }
    WriteUser(w, r.user);
}

// The uncompressed bytes of the accounts file.
inline std::string Build(const AuthFile& f) {
    LeWriter w;
    w.Raw(f.start).I32(f.version);
    const bool new_form = f.version == 5;
    if (new_form) {
        w.U8(f.service1.enabled ? 1 : 0).Fixed(f.service1.password, 32);
        w.U8(f.service2.enabled ? 1 : 0).Fixed(f.service2.password, 32);
        for (const Lock* lock : {&f.screen, &f.hws, &f.third}) {
            w.U8(lock->enabled ? 1 : 0);
            if (lock->enabled) {
                w.Fixed(lock->password, 32);
            }
        }
    } else {
        w.U8(f.screen.enabled ? 1 : 0).Fixed(f.screen.password, 15);
        if (f.version == 4) {
            w.U8(f.hws.enabled ? 1 : 0).Fixed(f.hws.password, 15);
        }
        w.U8(f.third.enabled ? 1 : 0).Fixed(f.third.password, 15);
    }
    WriteUser(w, f.user1);
    WriteUser(w, f.user0);
    w.I32(f.count).I32(Stored(f.web_count, f.web.size()));
    for (const WebRec& r : f.web) {
        WriteWeb(w, r, new_form);
    }
    if (f.version != 2) {
        WriteGroup(w, f.group_builtin);
        w.I32(Stored(f.group_count, f.groups.size()));
        for (const GroupRec& g : f.groups) {
            WriteGroup(w, g);
        }
    }
    w.Raw(f.end);
    return w.bytes();
}

// A file of every kind of record: users 1 and 0 with preferences and
// permissions, two web users, the built-in group entry and two group entries.
inline AuthFile RichFile(int32_t version) {
    AuthFile f;
    f.version = version;
    f.screen = {true, version == 5 ? std::string(32, '\x33') : std::string("scr")};
    f.hws = {true, version == 5 ? std::string(32, '\x44') : std::string("hot")};
    f.third = {false, version == 5 ? std::string() : std::string("third")};
    f.user1.valid = 1;
    f.user1.prefs = {4, 2, 1, 1, 1, 1, 0};
    f.user1.perms = {{1, 2, {7, -8}}, {0, 5, {}}};
    f.user0.valid = 1;
    f.user0.prefs = {-1, 1, 0, 0, 0, 1, 1};
    f.count = 120;
    WebRec a;
    a.id = 100;
    a.kind = 3;
    a.name = u"Anna \u00c5berg";
    a.password = "secret";
    a.stored_digest = true;
    a.further = 7;
    a.ids = {5, -1, 9};
    a.user.valid = 1;
    a.user.prefs = {3, 0, 0, 0, 1, 0, 1};
    WebRec b;
    b.id = 101;
    b.kind = 4;
    b.name = u"fifteen chars!!";
    b.user.valid = 0;
    b.user.prefs = {7, 2, 1, 0, 0, 0, 0};
    b.user.perms = {{-3, 4, {1, 2, 3}}};
    f.web = {a, b};
    f.group_builtin = {55, {{9, 9, {42}}}};
    f.groups = {{-5, {}}, {6, {{1, 1, {-1}}}}};
    return f;
}

// Everything the queries tell of the accounts, as one text to compare.
inline std::string Snapshot(CKroAuthManager& m) {
    std::ostringstream out;
    for (int32_t id : {1, 0, 10, 11, 12, 13, 14, 15, 99, 100, 101, -1}) {
        UserPrefs_t p;
        out << id << ':' << m.GetUserPrefs(id, p);
        for (int i = 0; i < 7; ++i) {
            out << ',' << p[i];
        }
        AuthUserInfo_t info;
        out << " info " << m.GetUserInfo(id, info) << ',' << info.name.GetLength() << ','
            << info.text.GetLength() << ',' << info.kind << ',' << info.further << ','
            << info.identifiers.GetSize();
        AuthUserPermission_t perm;
        out << " perm " << m.GetUserPermission(id, 1, 2, perm) << perm.found << ';';
    }
    for (int32_t i = 0; i < CKroAuthManager::kWebUsers; ++i) {
        out << m.FindWebUserIndex(100 + i);
    }
    for (AuthDigest d : {AuthDigest::kScreenLock, AuthDigest::kHwsLock, AuthDigest::kThirdLock,
                         AuthDigest::kService1, AuthDigest::kService2}) {
        const CUtlHashStr h = m.GetDigest(d);
        out << " d" << h.GetState() << ToHex(h.GetDigest().GetData(), h.GetDigest().GetLength());
    }
    const AuthLockState_t l = m.GetLockState();
    out << " locks " << l.screen_enabled << l.screen_locked << l.hws_enabled << l.hws_locked
        << l.third_enabled;
    return out.str();
}

// The seven preferences as "2,0,0,0,0,0,1".
inline std::string PrefsText(const UserPrefs_t& p) {
    std::string text;
    for (int i = 0; i < 7; ++i) {
        text += (i ? "," : "") + std::to_string(p[i]);
    }
    return text;
}

inline std::string DigestHexOf(const CUtlHashStr& h) {
    return ToHex(h.GetDigest().GetData(), h.GetDigest().GetLength());
}

// SHA-256 of a text as hex, through the program's provider.
inline std::string Sha256Hex(const std::string& text) {
    CUtlHashStr h;
    h.SetFromText(text.c_str());
    return DigestHexOf(h);
}

// A scratch working directory whose DBdata/sflfs is the controller file
// system while a test runs.
class AuthFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ProvidersStarted());
        dir_.MakeDir("DBdata/sflfs/FLASH");
        FfsSetRoot(platform::Utf8ToUtf16((dir_ / "DBdata/sflfs").string()).c_str());
    }
    void TearDown() override { FfsSetRoot(u""); }

    std::filesystem::path Flash() const { return dir_ / "DBdata/sflfs/FLASH"; }
    void PutRaw(const std::string& name, const std::string& bytes) const {
        dir_.Write("DBdata/sflfs/FLASH/" + name, bytes);
    }
    // The accounts file, gzip-packed under its stored name.
    void PutAuth(const std::string& content) const { PutRaw("KroAuth.dat.gz", GzipText(content)); }

    ScratchDir dir_;
};

}  // namespace auth_test
