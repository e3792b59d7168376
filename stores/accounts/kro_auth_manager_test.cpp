// The accounts without an accounts file, the installation of the settings
// file's preferences, and the records' own save and load.
#include "stores/accounts/kro_auth_manager.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "foundation/files/utl_ffs_file_ext.h"
#include "foundation/messages/current_user_prefs.h"
#include "stores/accounts/auth_builtin.h"
#include "stores/accounts/auth_test_fixture.h"

namespace {

using namespace auth_test;

// Walks the ids at the edges of each range on a manager built directly, so the process-wide
// singleton is not involved.
TEST(AuthManagerTest, DefaultsWithoutAnAccountsFile) {
    CKroAuthManager m;
    struct Case {
        int32_t id;
        int32_t result;
        const char* prefs;
        int32_t kind;
        const char16_t* name;
    };
    // The group ids end at 11 + 4 - 1 = 14, so 15 is the first unknown one. The id -1 checks that
    // empty web slots do not answer to the id of an unfilled user.
    const Case cases[] = {
        {1, 1, "2,0,0,0,0,0,1", 2, u""},     {0, 1, "2,0,0,0,0,0,1", 1, u"remote"},
        {10, 1, "2,0,0,0,0,0,1", 5, u""},    {11, 1, "2,0,0,0,0,0,1", 6, u""},
        {14, 1, "2,0,0,0,0,0,1", 6, u""},    {15, -24, "-1,0,0,0,0,0,1", 0, u""},
        {99, -24, "-1,0,0,0,0,0,1", 0, u""}, {-1, -24, "-1,0,0,0,0,0,1", 0, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        UserPrefs_t prefs;
        EXPECT_EQ(m.GetUserPrefs(c.id, prefs), c.result);
        EXPECT_EQ(PrefsText(prefs), c.prefs);
        AuthUserInfo_t info;
        // Stale values go in first, so the checks below fail if GetUserInfo does not clear the
        // record, for unknown ids too.
        info.kind = 77;
        info.identifiers.Add(3);
        EXPECT_EQ(m.GetUserInfo(c.id, info), c.result);
        EXPECT_EQ(info.kind, c.kind);
        // GetString may return null for an empty name, which must not reach the u16string
        // constructor.
        EXPECT_EQ(std::u16string(info.name.GetString() ? info.name.GetString() : u""), c.name);
        EXPECT_EQ(info.text.GetLength(), 0);  // no login identifier set by the build
        EXPECT_EQ(info.further, -1);
        EXPECT_EQ(info.identifiers.GetSize(), 0);
    }
    EXPECT_EQ(m.FindUserG(10)->GetKind(), 5);
    EXPECT_EQ(m.FindUserG(13)->GetId(), 13);
    // User 1 exists but is no group entry, so the group lookup must miss it.
    EXPECT_EQ(m.FindUserG(1), nullptr);
    EXPECT_EQ(m.FindUserG(15), nullptr);
    EXPECT_EQ(m.FindWebUserIndex(-1), -1);
    EXPECT_EQ(m.FindWebUserIndex(0), -1);
    const AuthLockState_t locks = m.GetLockState();
    EXPECT_FALSE(locks.screen_enabled || locks.screen_locked || locks.hws_enabled ||
                 locks.hws_locked || locks.third_enabled);
    for (AuthDigest d : {AuthDigest::kScreenLock, AuthDigest::kHwsLock, AuthDigest::kThirdLock,
                         AuthDigest::kService1, AuthDigest::kService2}) {
        EXPECT_TRUE(m.GetDigest(d).IsSet());  // the empty built-in passwords of this build
        EXPECT_EQ(m.GetDigest(d).GetDigest().GetLength(), 0u);
    }
}

// Checks which ids accept preferences, how they mix with user 1's, and that SetDefaults discards
// them again.
TEST(AuthManagerTest, OnlyGroupEntriesReceiveTheSettingsPreferences) {
    CKroAuthManager m;
    // Each field differs from the defaults {2, 0, 0, 0, 0, 0, 1}, so a field that was not copied
    // shows up.
    const UserPrefs_t installed{3, 1, 1, 1, 1, 1, 0};
    for (int32_t id : {10, 11, 14}) {
        EXPECT_TRUE(m.SetUserGPrefs(id, installed)) << id;
        UserPrefs_t prefs;
        EXPECT_EQ(m.GetUserPrefs(id, prefs), 1);
        // The fourth field is 1 in the installed set but reads 0, because GetUserPrefs replaces it
        // with user 1's; the stored entry keeps its 1.
        EXPECT_EQ(PrefsText(prefs), "3,1,1,0,1,1,0") << id;  // user 1's temperature unit
        EXPECT_EQ(m.FindUserG(id)->GetPrefState().valid, 1);
    }
    // Users 0 and 1 are known users yet must be refused, since the search covers the group entries
    // alone.
    for (int32_t id : {0, 1, 15, -1, 100}) {
        EXPECT_FALSE(m.SetUserGPrefs(id, installed)) << id;
    }
    UserPrefs_t prefs;
    m.GetUserPrefs(0, prefs);
    EXPECT_EQ(PrefsText(prefs), "2,0,0,0,0,0,1");
    // Entry 12 was not written above, so it still falls back to user 1 although its neighbour 11
    // has its own set.
    m.GetUserPrefs(12, prefs);
    EXPECT_EQ(PrefsText(prefs), "2,0,0,0,0,0,1");
    // Entry 11 is replaced by a fresh object without valid preferences, so its answer returns to
    // user 1's.
    m.SetDefaults();
    m.GetUserPrefs(11, prefs);
    EXPECT_EQ(PrefsText(prefs), "2,0,0,0,0,0,1");
}

// In a fresh process nothing has made the manager yet.
[[noreturn]] void AskWithoutAManager() {
    UserPrefs_t current;
    // No source has been installed at this point, so this call must come up with the default
    // preferences by itself.
    GetCurrentUserPrefs(current);
    const bool defaults = CKroAuthManager::getInstance() == nullptr &&
                          PrefsText(CKroAuthManager::GetCurrentPrefs()) == "2,0,0,0,0,0,1" &&
                          PrefsText(CKroAuthManager::GetPrefsOfUser(12)) == "2,0,0,0,0,0,1" &&
                          PrefsText(current) == "2,0,0,0,0,0,1";
    // The checks run in the child process, so their outcome travels back as the exit code: 0 when
    // all four hold.
    std::exit(defaults ? 0 : 1);
}

TEST(AuthManagerDeathTest, DefaultPreferencesBeforeTheManagerExists) {
    // The threadsafe style runs the test binary anew for the child, so the manager pointer is null
    // there even if an earlier test in this process called create.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(AskWithoutAManager(), testing::ExitedWithCode(0), "");
}

TEST(AuthBuiltinTest, LoginIdentifierForm) {
    EXPECT_EQ(std::u16string(AuthBuiltinRemoteName()), u"remote");
    // The longest accepted texts have 15 characters; letters of both cases and digits pass.
    for (const char* good : {"", "a", "Z9", "abcdefghijklmno", "012345678901234"}) {
        EXPECT_TRUE(IsAuthLoginIdentifier(good)) << good;
    }
    // The first has 16 characters, one too many. The others are short enough and fail on a single
    // kind of character: space, hyphen, a byte outside ASCII, underscore.
    for (const char* bad : {"abcdefghijklmnop", "a b", "a-b", "\xE9t\xE9", "x_"}) {
        EXPECT_FALSE(IsAuthLoginIdentifier(bad)) << bad;
    }
}

TEST(UtlHashStrTest, TextsAndStoredDigests) {
    ASSERT_TRUE(ProvidersStarted());
    CUtlHashStr h;
    EXPECT_FALSE(h.IsSet());
    EXPECT_TRUE(h.SetFromText("abc"));
    EXPECT_EQ(h.GetState(), 2);
    // This is the well-known SHA-256 test value for the text abc.
    EXPECT_EQ(DigestHexOf(h), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_TRUE(h.SetFromText(""));
    EXPECT_TRUE(h.IsSet());
    EXPECT_EQ(h.GetDigest().GetLength(), 0u);

    // A stored digest must be taken over as it is, not hashed again, so the same 32 bytes are
    // expected back.
    const std::string stored(32, '\x5a');
    EXPECT_TRUE(h.SetFromDigest(Bytes(stored), 32));
    std::string stored_hex;
    for (int i = 0; i < 32; ++i) {
        stored_hex += "5a";
    }
    EXPECT_EQ(DigestHexOf(h), stored_hex);
    EXPECT_EQ(h.GetDigest().GetLength(), 32u);
    for (size_t refused : {1u, 31u, 33u}) {
        // The buffer holds 40 bytes, so even the length 33 stays inside it and the refusal depends
        // on the length alone. Its bytes are x, not 0x5a, so a partial overwrite would be seen in
        // the next checks.
        EXPECT_FALSE(h.SetFromDigest(Bytes(std::string(40, 'x')), refused));
        EXPECT_EQ(h.GetDigest().GetLength(), 32u);  // unchanged
        EXPECT_EQ(h.GetDigest().GetData()[0], 0x5a);
    }
    // A length of 0 is the one accepted size besides 32 here; it replaces the earlier digest and
    // still counts as set.
    EXPECT_TRUE(h.SetFromDigest(nullptr, 0));
    EXPECT_TRUE(h.IsSet());
    EXPECT_EQ(h.GetDigest().GetLength(), 0u);
}

// Each record's save writes what its load reads.
using AuthRecordTest = AuthFileTest;

TEST_F(AuthRecordTest, SavedRecordsLoadBack) {
    CKroUserWeb web;
    web.SetId(321);
    web.SetKind(4);
    // A letter outside ASCII shows that the name survives as 16-bit text.
    web.SetName(u"Zo\u00eb");
    web.PrefState() = {1, {9, 2, 1, 1, 0, 1, 0}};
    web.Permissions()[{4, 5}] = CUtlObjArray<int16_t>(2);
    // The negative value needs both bytes of the int16_t and its sign to come back intact.
    web.Permissions()[{4, 5}].SetAt(1, -300);
    CKroUserG group(12);
    {
        CUtlFFSFileExt out;
        ASSERT_EQ(out.Open("/FLASH/rec.dat", kFfsStartEmpty | kFfsWrite), 0);
        ASSERT_TRUE(web.Save(out));
        ASSERT_TRUE(group.Save(out));
        // The file is closed, with its result checked, before it is opened again for reading.
        ASSERT_EQ(out.Close(), 0);
    }
    CUtlFFSFileExt in;
    ASSERT_EQ(in.Open("/FLASH/rec.dat", kFfsRead), 0);
    CKroUserWeb web_back;
    CKroUserG group_back;
    // The records carry no names to search by here, so they are loaded in the order they were
    // saved: web user, then group entry.
    ASSERT_TRUE(web_back.Load(in));
    ASSERT_TRUE(group_back.Load(in));
    // Both loads together must consume exactly what the two saves wrote; a field missing on one
    // side would leave the position short of the end or make a load fail.
    EXPECT_EQ(in.GetPosition(), in.GetSize());
    EXPECT_EQ(web_back.GetId(), 321);
    EXPECT_EQ(web_back.GetKind(), 4);
    EXPECT_EQ(std::u16string(web_back.GetName().GetString()), u"Zo\u00eb");
    EXPECT_EQ(PrefsText(web_back.GetPrefState().prefs), "9,2,1,1,0,1,0");
    ASSERT_EQ(web_back.GetPermissions().count({4, 5}), 1u);
    EXPECT_EQ(web_back.GetPermissions().at({4, 5}).GetAt(1), -300);
    EXPECT_EQ(group_back.GetFurther(), -1);
}

}  // namespace
