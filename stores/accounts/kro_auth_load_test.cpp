// Reading /FLASH/KroAuth.dat: every layout version taken whole, every damaged
// or hostile file refused whole.
#include <gtest/gtest.h>

#include "foundation/messages/current_user_prefs.h"
#include "stores/accounts/auth_test_fixture.h"

namespace {

using namespace auth_test;

using AuthLoadTest = AuthFileTest;

// Puts the result in front of the preferences so that one comparison covers both; the leading 1 is
// the result for a user who was found.
std::string Prefs(CKroAuthManager& m, int32_t id) {
    UserPrefs_t p;
    const int32_t result = m.GetUserPrefs(id, p);
    return std::to_string(result) + ":" + PrefsText(p);
}

// Keeps an entry without values ("found") apart from a missing entry ("none"); with values it
// reads like "found 7 -8".
std::string Values(const AuthUserPermission_t& p) {
    std::string text = p.found ? "found" : "none";
    for (int32_t i = 0; i < p.values.GetSize(); ++i) {
        text += " " + std::to_string(p.values.GetAt(i));
    }
    return text;
}

// The state of a manager that has loaded nothing. A refused file has to leave exactly this text,
// which shows that nothing read before the refusal stayed.
std::string DefaultSnapshot() {
    CKroAuthManager fresh;
    return Snapshot(fresh);
}

TEST_F(AuthLoadTest, EveryVersionIsTakenWhole) {
    // The same accounts are written in each layout, and what a layout has no room for must come
    // out as the default: version 2 has no group records, and versions 2 and 3 have no HWS lock of
    // their own.
    for (int32_t version : {2, 3, 4, 5}) {
        SCOPED_TRACE(version);
        PutAuth(Build(RichFile(version)));
        CKroAuthManager m;
        ASSERT_TRUE(m.Load());

        EXPECT_EQ(Prefs(m, 1), "1:4,2,1,1,1,1,0");
        EXPECT_EQ(Prefs(m, 0), "1:-1,1,0,1,0,1,1");  // user 1's temperature unit
        // Stored as 3,0,0,0,1,0,1: the fourth value is replaced by user 1's here as well.
        EXPECT_EQ(Prefs(m, 100), "1:3,0,0,1,1,0,1");
        EXPECT_EQ(Prefs(m, 101), "1:4,2,1,1,1,1,0");  // not valid: user 1's values
        EXPECT_EQ(Prefs(m, 11), "1:4,2,1,1,1,1,0");   // group entries carry no preferences

        AuthUserInfo_t info;
        ASSERT_EQ(m.GetUserInfo(100, info), kAuthUserFound);
        EXPECT_EQ(std::u16string(info.name.GetString()), u"Anna \u00c5berg");
        EXPECT_EQ(info.kind, 3);
        EXPECT_EQ(info.further, 7);
        // Stored as {5, -1, 9}: the -1 is dropped and the 9 moves up to index 1.
        ASSERT_EQ(info.identifiers.GetSize(), 2);
        EXPECT_EQ(info.identifiers.GetAt(0), 5);
        EXPECT_EQ(info.identifiers.GetAt(1), 9);
        EXPECT_EQ(info.text.GetLength(), 0);  // the password is not kept as text
        ASSERT_EQ(m.GetUserInfo(101, info), kAuthUserFound);
        // Fifteen characters fill the name field to its last unit, so the name has to come back
        // uncut without an ending 0 in the field.
        EXPECT_EQ(std::u16string(info.name.GetString()), u"fifteen chars!!");
        EXPECT_EQ(info.kind, 4);
        EXPECT_EQ(m.FindWebUserIndex(101), 1);
        // -1 stands for a record without an id, so searching for it must not return such a record.
        EXPECT_EQ(m.FindWebUserIndex(-1), -1);

        AuthUserPermission_t perm;
        // Unlike the two queries above, this one answers 0 for a known user, whether or not the
        // permission exists, and 1 for an unknown id such as 77. Whether there is an entry is told
        // by perm.found alone.
        EXPECT_EQ(m.GetUserPermission(1, 1, 2, perm), 0);
        EXPECT_EQ(Values(perm), "found 7 -8");
        EXPECT_EQ(m.GetUserPermission(1, 0, 5, perm), 0);
        EXPECT_EQ(Values(perm), "found");
        // The pair is ordered: 1,2 is stored for user 1, and 2,1 must not match it.
        EXPECT_EQ(m.GetUserPermission(1, 2, 1, perm), 0);
        EXPECT_EQ(Values(perm), "none");
        EXPECT_EQ(m.GetUserPermission(101, -3, 4, perm), 0);
        EXPECT_EQ(Values(perm), "found 1 2 3");
        EXPECT_EQ(m.GetUserPermission(77, 1, 2, perm), 1);

        const bool groups = version >= 3;
        ASSERT_NE(m.FindUserG(10), nullptr);
        // The built-in group record answers to id 10 and the further records to 11 onwards.
        // RichFile has two of those, so 13 keeps the default -1 in every version.
        EXPECT_EQ(m.FindUserG(10)->GetFurther(), groups ? 55 : -1);
        EXPECT_EQ(m.FindUserG(11)->GetFurther(), groups ? -5 : -1);
        EXPECT_EQ(m.FindUserG(12)->GetFurther(), groups ? 6 : -1);
        EXPECT_EQ(m.FindUserG(13)->GetFurther(), -1);
        EXPECT_EQ(m.GetUserPermission(12, 1, 1, perm), 0);
        EXPECT_EQ(Values(perm), groups ? "found -1" : "none");

        const AuthLockState_t locks = m.GetLockState();
        EXPECT_TRUE(locks.screen_enabled);
        // Before version 4 the file has no HWS flag, so the lock stays disabled although RichFile
        // sets it.
        EXPECT_EQ(locks.hws_enabled, version >= 4);
        EXPECT_FALSE(locks.third_enabled);
        // A stored digest is taken as it is, not hashed again: 32 bytes of 0x33 read as 64 times
        // the digit 3.
        const std::string hex32_33(64, '3'), hex32_44(64, '4');
        if (version == 5) {
            EXPECT_EQ(DigestHexOf(m.GetDigest(AuthDigest::kScreenLock)), hex32_33);
            EXPECT_EQ(DigestHexOf(m.GetDigest(AuthDigest::kHwsLock)), hex32_44);
            // The third lock's flag is clear, so version 5 stores no digest for it. The loader
            // still sets one from the empty password, which counts as set but has no bytes.
            EXPECT_EQ(DigestHexOf(m.GetDigest(AuthDigest::kThirdLock)), "");
            EXPECT_TRUE(m.GetDigest(AuthDigest::kThirdLock).IsSet());
            EXPECT_EQ(DigestHexOf(m.GetDigest(AuthDigest::kService1)), std::string(64, '1'));
        } else {
            EXPECT_EQ(DigestHexOf(m.GetDigest(AuthDigest::kScreenLock)), Sha256Hex("scr"));
            // Versions 2 and 3 hold one password for both locks, so the loader makes the HWS
            // digest from the screen lock's "scr" as well.
            EXPECT_EQ(DigestHexOf(m.GetDigest(AuthDigest::kHwsLock)),
                      Sha256Hex(version == 4 ? "hot" : "scr"));
            // The old layout stores the password text whatever the flag says, so even the disabled
            // third lock gets the digest of its text.
            EXPECT_EQ(DigestHexOf(m.GetDigest(AuthDigest::kThirdLock)), Sha256Hex("third"));
            // The old layout carries no service digests, so the built-in one of a fresh manager
            // must still be there.
            EXPECT_EQ(DigestHexOf(m.GetDigest(AuthDigest::kService1)),
                      DigestHexOf(CKroAuthManager().GetDigest(AuthDigest::kService1)));
        }
        // A clear flag keeps the built-in service digest.
        EXPECT_EQ(DigestHexOf(m.GetDigest(AuthDigest::kService2)),
                  DigestHexOf(CKroAuthManager().GetDigest(AuthDigest::kService2)));
    }
}

TEST_F(AuthLoadTest, NoUsableFileKeepsTheDefaults) {
    const std::string defaults = DefaultSnapshot();
    {
        CKroAuthManager m;
        EXPECT_FALSE(m.Load());  // no file
        EXPECT_EQ(Snapshot(m), defaults);
    }
    {
        CKroAuthManager m;
        // Load resets only a manager that is no longer marked as holding the defaults, so this
        // change must clear that mark; otherwise the preferences would survive the failed load.
        ASSERT_TRUE(m.SetUserGPrefs(11, {3, 0, 0, 0, 0, 0, 1}));
        EXPECT_FALSE(m.Load());  // no file: what was changed goes too
        EXPECT_EQ(Snapshot(m), defaults);
    }
    PutRaw("KroAuth.dat.gz", "not gzip at all");
    {
        CKroAuthManager m;
        EXPECT_FALSE(m.Load());
        EXPECT_EQ(Snapshot(m), defaults);
    }
    // The packed file exists but is empty, and the complete plain file beside it must not rescue
    // the load.
    PutRaw("KroAuth.dat.gz", "");
    PutRaw("KroAuth.dat", Build(RichFile(5)));  // only the packed file is read
    {
        CKroAuthManager m;
        EXPECT_FALSE(m.Load());
        EXPECT_EQ(Snapshot(m), defaults);
    }
}

TEST_F(AuthLoadTest, ALoadedManagerLoadsAgainFromTheDefaults) {
    PutAuth(Build(RichFile(5)));
    CKroAuthManager m;
    ASSERT_TRUE(m.Load());
    ASSERT_TRUE(m.SetUserGPrefs(11, {3, 0, 0, 0, 0, 0, 1}));
    // This file has no web users, permissions or group records, so whatever the first load or
    // SetUserGPrefs left behind would show up below.
    AuthFile plain;
    plain.user1.prefs = {0, 0, 0, 0, 0, 0, 1};
    PutAuth(Build(plain));
    ASSERT_TRUE(m.Load());
    // The preferences installed for group 11 are gone, so it answers with user 1's new values
    // again.
    EXPECT_EQ(Prefs(m, 11), "1:0,0,0,0,0,0,1");
    EXPECT_EQ(m.FindWebUserIndex(100), -1);
    AuthUserPermission_t perm;
    EXPECT_EQ(m.GetUserPermission(1, 1, 2, perm), 0);
    EXPECT_FALSE(perm.found);
}

// A file cut anywhere before its end magic is complete is refused whole.
TEST_F(AuthLoadTest, EveryTruncationIsRefusedWhole) {
    const std::string defaults = DefaultSnapshot();
    // Version 2 ends without group records, 4 is the fullest of the old layouts, and 5 is the new
    // one.
    for (int32_t version : {2, 4, 5}) {
        const std::string full = Build(RichFile(version));
        // Runs from empty content, still packed correctly, up to a file that lacks only the last
        // byte of the end magic.
        for (size_t n = 0; n < full.size(); ++n) {
            PutAuth(full.substr(0, n));
            CKroAuthManager m;
            ASSERT_FALSE(m.Load()) << version << " cut at " << n;
            ASSERT_EQ(Snapshot(m), defaults) << version << " cut at " << n;
        }
    }
}

TEST_F(AuthLoadTest, HostileValuesAreRefusedWhole) {
    // Each case spoils one thing in an otherwise good file, so a refusal can be put down to that
    // alone.
    struct Case {
        const char* what;
        void (*spoil)(AuthFile&);
    };
    // Many values lie one step outside their range, such as language 10 or count 98. Where a count
    // does not match the records written, reading gets out of step: with a group count of 1, the
    // second group record stands where the end magic is expected.
    const Case cases[] = {
        {"start magic", [](AuthFile& f) { f.start = "KroAuth STARX"; }},
        {"version 1", [](AuthFile& f) { f.version = 1; }},
        {"version 6", [](AuthFile& f) { f.version = 6; }},
        {"version negative", [](AuthFile& f) { f.version = -5; }},
        {"end magic", [](AuthFile& f) { f.end = "KroAuth EN"; }},
        {"language 10", [](AuthFile& f) { f.user1.prefs[0] = 10; }},
        {"language -2", [](AuthFile& f) { f.user0.prefs[0] = -2; }},
        {"date order 3", [](AuthFile& f) { f.user1.prefs[1] = 3; }},
        {"12-hour clock 2", [](AuthFile& f) { f.user1.prefs[2] = 2; }},
        {"temperature unit -1", [](AuthFile& f) { f.user0.prefs[3] = -1; }},
        {"decimal comma 2", [](AuthFile& f) { f.web[0].user.prefs[4] = 2; }},
        {"separator 2", [](AuthFile& f) { f.web[1].user.prefs[5] = 2; }},
        {"seventh 2", [](AuthFile& f) { f.user1.prefs[6] = 2; }},
        {"count 98", [](AuthFile& f) { f.count = 98; }},
        {"65 web users", [](AuthFile& f) { f.web_count = 65; }},
        {"negative web users", [](AuthFile& f) { f.web_count = -1; }},
        {"huge web users", [](AuthFile& f) { f.web_count = INT32_MAX; }},
        {"web user kind 2", [](AuthFile& f) { f.web[0].kind = 2; }},
        {"web user kind 5", [](AuthFile& f) { f.web[1].kind = 5; }},
        {"web user id -2", [](AuthFile& f) { f.web[0].id = -2; }},
        {"61 identifiers", [](AuthFile& f) { f.web[0].id_count = 61; }},
        {"negative identifiers", [](AuthFile& f) { f.web[0].id_count = -1; }},
        {"identifier -2",
         [](AuthFile& f) {
             // -1 is accepted and dropped in an identifier list, so -2 is the nearest value that
             // must be refused.
             f.web[1].ids = {3, -2};
         }},
        {"negative permissions", [](AuthFile& f) { f.user1.perm_count = -1; }},
        {"huge permissions", [](AuthFile& f) { f.user0.perm_count = INT32_MAX; }},
        {"permissions beyond the file", [](AuthFile& f) { f.user0.perm_count = 3; }},
        {"negative values", [](AuthFile& f) { f.user1.perms[0].value_count = -1; }},
        {"huge values", [](AuthFile& f) { f.user1.perms[0].value_count = INT32_MAX; }},
        {"values beyond the file", [](AuthFile& f) { f.web[1].user.perms[0].value_count = 500; }},
        {"negative groups", [](AuthFile& f) { f.group_count = -1; }},
        {"more group records than said", [](AuthFile& f) { f.group_count = 1; }},
    };
    const std::string defaults = DefaultSnapshot();
    // One old layout and the new one. Version 3 is the oldest with group records, without which
    // the group cases would spoil nothing.
    for (int32_t version : {3, 5}) {
        for (const Case& c : cases) {
            AuthFile f = RichFile(version);
            c.spoil(f);
            PutAuth(Build(f));
            CKroAuthManager m;
            EXPECT_FALSE(m.Load()) << version << " " << c.what;
            EXPECT_EQ(Snapshot(m), defaults) << version << " " << c.what;
        }
    }
}

TEST_F(AuthLoadTest, ValuesAtTheEdgesAreTaken) {
    AuthFile f = RichFile(5);
    // The lowest language together with the highest value of each other preference.
    f.user1.prefs = {-1, 2, 1, 1, 1, 1, 1};
    f.count = INT32_MAX;
    // Sixty identifiers are the most a record may hold. The 59 that are -1 are dropped, so
    // INT32_MAX comes back alone at index 0.
    f.web[0].ids.assign(60, -1);
    f.web[0].ids[59] = INT32_MAX;
    f.web[0].kind = 0;
    f.web[1].id = -1;  // a record without an id is read but found by no id
    // Load caps the number of group records it reads, so a count of 9 is accepted as long as the
    // end magic follows the fourth record directly.
    f.groups = {{1, {}}, {2, {}}, {3, {}}, {4, {}}};
    f.group_count = 9;  // only four group records are stored
    // Fills up to 64 web users, the most that are taken. It comes after the changes to the first
    // record so that the copies carry the same edge values; they also share its id 100, so
    // repeated ids are no reason to refuse a file.
    f.web.resize(64, f.web[0]);
    PutAuth(Build(f));
    CKroAuthManager m;
    ASSERT_TRUE(m.Load());
    EXPECT_EQ(Prefs(m, 1), "1:-1,2,1,1,1,1,1");
    AuthUserInfo_t info;
    ASSERT_EQ(m.GetUserInfo(100, info), kAuthUserFound);
    ASSERT_EQ(info.identifiers.GetSize(), 1);
    EXPECT_EQ(info.identifiers.GetAt(0), INT32_MAX);
    EXPECT_EQ(info.kind, 0);
    EXPECT_EQ(m.FindWebUserIndex(-1), -1);
    EXPECT_EQ(m.FindUserG(14)->GetFurther(), 4);
}

TEST_F(AuthLoadTest, LockFlagFilesCountOnlyForEnabledLocks) {
    struct Case {
        bool screen_enabled, lock_file, hws_enabled, hws_file;
    };
    // Both locks enabled with files, both files without enabled locks, both enabled without files,
    // then each lock alone. The last two show that a lock follows its own flag and its own file.
    for (const Case c : {Case{true, true, true, true}, Case{false, true, false, true},
                         Case{true, false, true, false}, Case{true, true, false, true},
                         Case{false, false, true, true}}) {
        SCOPED_TRACE(::testing::Message()
                     << c.screen_enabled << c.lock_file << c.hws_enabled << c.hws_file);
        // Clears what the previous case left; removing a file that is not there is no error.
        std::filesystem::remove(Flash() / "LOCK");
        std::filesystem::remove(Flash() / "HWSLOCK");
        if (c.lock_file) {
            // One flag file is empty and the other holds a byte, as only their existence counts.
            PutRaw("LOCK", "");
        }
        if (c.hws_file) {
            PutRaw("HWSLOCK", "x");
        }
        // Version 4 is the old layout in which the HWS lock has a flag of its own.
        AuthFile f = RichFile(4);
        f.screen.enabled = c.screen_enabled;
        f.hws.enabled = c.hws_enabled;
        PutAuth(Build(f));
        CKroAuthManager m;
        ASSERT_TRUE(m.Load());
        const AuthLockState_t locks = m.GetLockState();
        EXPECT_EQ(locks.screen_locked, c.screen_enabled && c.lock_file);
        EXPECT_EQ(locks.hws_locked, c.hws_enabled && c.hws_file);
    }
    // A refused file leaves every lock disabled, flag files or not.
    AuthFile f = RichFile(4);
    // The last case left HWSLOCK in place and RichFile enables that lock. Load goes back to the
    // defaults before it looks at the flag files, so the lock is disabled by then and the file has
    // no effect.
    f.end = "broken";
    PutAuth(Build(f));
    CKroAuthManager m;
    EXPECT_FALSE(m.Load());
    EXPECT_FALSE(m.GetLockState().screen_locked);
    EXPECT_FALSE(m.GetLockState().hws_locked);
}

TEST_F(AuthLoadTest, InstalledGroupPreferencesTakeTheDefaultUsersTemperatureUnit) {
    AuthFile f;
    f.user1.prefs = {2, 0, 0, 1, 0, 0, 1};
    PutAuth(Build(f));
    CKroAuthManager m;
    ASSERT_TRUE(m.Load());
    // Installed with temperature unit 0, which reads back as user 1's 1 while the other six values
    // stay as given. Group 12 has nothing installed and answers with user 1's values throughout.
    ASSERT_TRUE(m.SetUserGPrefs(11, {3, 1, 1, 0, 1, 1, 0}));
    EXPECT_EQ(Prefs(m, 11), "1:3,1,1,1,1,1,0");
    EXPECT_EQ(Prefs(m, 12), "1:2,0,0,1,0,0,1");
}

// The singleton is what the catalogue and the temperature conversion ask.
TEST_F(AuthLoadTest, TheSingletonAnswersTheCataloguesDefaultPreferences) {
    AuthFile f;
    f.user1.prefs = {5, 1, 0, 1, 1, 0, 1};
    PutAuth(Build(f));
    CKroAuthManager* m = CKroAuthManager::create();
    ASSERT_NE(m, nullptr);
    // A second create returns the existing manager, so what is loaded through one pointer is seen
    // by all callers.
    EXPECT_EQ(CKroAuthManager::create(), m);
    EXPECT_EQ(CKroAuthManager::getInstance(), m);
    ASSERT_TRUE(m->Load());
    UserPrefs_t prefs;
    GetCurrentUserPrefs(prefs);
    EXPECT_EQ(prefs.language, 5);
    EXPECT_EQ(prefs.temp_unit, 1);
    EXPECT_EQ(CKroAuthManager::GetCurrentPrefs().date_order, 1);

    ASSERT_TRUE(m->SetUserGPrefs(12, {9, 2, 1, 0, 0, 1, 1}));
    const UserPrefs_t conv = CKroAuthManager::GetPrefsOfUser(12);
    EXPECT_EQ(conv.language, 9);
    // Installed as 0 above; user 1's unit wins on this path too.
    EXPECT_EQ(conv.temp_unit, 1);
    EXPECT_EQ(CKroAuthManager::GetPrefsOfUser(CKroAuthManager::kUserDefault).language, 5);
    // The singleton outlives this test, so it is put back to the defaults for whatever runs later
    // in the same process.
    m->SetDefaults();
}

}  // namespace
