/*
 * Checks the host file layer against real files in a temporary folder, after a first test that
 * converts names between UTF-16 and UTF-8 in memory alone. The fixture makes a fresh folder for a
 * test and turns a short name into a full UTF-16 path in it. The tests make or inspect files
 * through the standard library as well, so the layer is not judged by its own answers only. Steps
 * within a test build on each other: a later expectation often relies on the file an earlier line
 * created, cut, moved or deleted.
 */
#include "platform/host_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/change_time.h"
#include "tests/support/host_fixtures.h"

namespace {

namespace fs = std::filesystem;
using platform::Utf16ToUtf8;
using platform::Utf8ToUtf16;

// Well-formed pairs are checked in both directions. Bad input is checked one way only, since
// U+FFFD does not keep the byte it stands for.
TEST(Utf8ConversionTest, RoundTripsAndReplacesBadInput) {
    struct Case {
        std::u16string wide;
        std::string narrow;
    };
    const Case cases[] = {
        {u"", ""},
        {u"ascii/Path.gz", "ascii/Path.gz"},
        {u"\u00e9t\u00e9", "\xc3\xa9t\xc3\xa9"},
        {u"\u65e5\u672c", "\xe6\x97\xa5\xe6\x9c\xac"},
        {u"\U0001F600", "\xf0\x9f\x98\x80"},
        // every length of sequence in one text, so a result sized wrongly shows
        {u"a\u00e9\U0001F600z\u65e5.csv", "a\xc3\xa9\xf0\x9f\x98\x80z\xe6\x97\xa5.csv"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf16ToUtf8(c.wide), c.narrow);
        EXPECT_EQ(Utf8ToUtf16(c.narrow), c.wide);
        EXPECT_EQ(platform::CountNonUtf8Bytes(c.narrow), 0u) << c.narrow;
    }
    // A replacement character of the text itself is text, not a bad byte.
    EXPECT_EQ(platform::CountNonUtf8Bytes("a\xef\xbf\xbd"), 0u);
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800)) + u"a"),
              "\xef\xbf\xbd"
              "a");
    // A low surrogate with no high one before it.
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xDC00))), "\xef\xbf\xbd");
    EXPECT_EQ(Utf16ToUtf8(u"\U0001F600" + std::u16string(1, char16_t(0xDBFF))),
              "\xf0\x9f\x98\x80\xef\xbf\xbd");  // a high surrogate last, after a pair
    const struct {
        std::string narrow;
        std::u16string wide;
    } bad[] = {
        {"\xff", u"\uFFFD"},
        {"a\xc3", u"a\uFFFD"},                              // cut short at the end
        {"\xe6\x97", u"\uFFFD\uFFFD"},                      // cut short, each byte replaced
        {"\xc0\xaf", u"\uFFFD\uFFFD"},                      // overlong
        {"\xed\xa0\x80", u"\uFFFD\uFFFD\uFFFD"},            // encoded surrogate
        {"\xf4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
        {"\xc3(", u"\uFFFD("},
        {"ab\xe6\x97\xa5\xff\xf0\x9f\x98\x80"
         "cd",
         u"ab\u65e5\uFFFD\U0001F600cd"},
    };
    for (const auto& c : bad) {
        EXPECT_EQ(Utf8ToUtf16(c.narrow), c.wide) << c.narrow;
        // One U+FFFD stands for one bad byte, so the expected count is read off the wide text:
        // four for the sequence above U+10FFFF. This holds only while no row has a U+FFFD of its
        // own in its input.
        const auto replaced =
            static_cast<size_t>(std::count(c.wide.begin(), c.wide.end(), u'\uFFFD'));
        EXPECT_EQ(platform::CountNonUtf8Bytes(c.narrow), replaced) << c.narrow;
        // Starting at 7 tells adding from overwriting: the cut-short "\xe6\x97" must leave 9,
        // where a plain assignment would leave 2.
        size_t counted = 7;  // added to
        EXPECT_EQ(platform::Utf8ToUtf16(c.narrow, &counted), c.wide) << c.narrow;
        EXPECT_EQ(counted, 7 + replaced) << c.narrow;
    }
}

class HostFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number and the test's name keep tests that run at the same time out of each
        // other's folder.
        dir_ = fs::temp_directory_path() /
               ("host_file_test_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A killed run may have left a folder of the same name, and its files would upset the
        // listing and the exclusive create.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // An empty name gives the folder itself with a slash at its end, which the status and listing
    // checks use.
    std::u16string Path(const std::u16string& name) const {
        return Utf8ToUtf16(dir_.string()) + u"/" + name;
    }
    fs::path dir_;
};

TEST_F(HostFileTest, WriteReadStatAndCodes) {
    // A letter outside ASCII makes the name pass through the conversion on its way to the host.
    const std::u16string name = Path(u"f\u00fcr.dat");
    EXPECT_EQ(platform::HostOpen(name, platform::kHostOpenRead), platform::kHostOther);
    int fd = platform::HostOpen(name, platform::kHostOpenWrite | platform::kHostOpenCreate);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(platform::HostWriteAll(fd, "hello world", 11));
    // Cuts the 11 bytes down to "hello", the 5 bytes that the status and the read below expect.
    ASSERT_TRUE(platform::HostTruncate(fd, 5));
    ASSERT_TRUE(platform::HostSync(fd));
    ASSERT_TRUE(platform::HostClose(fd));
    // Stored under its own name: its UTF-8 bytes on POSIX, its UTF-16 units on Windows.
    EXPECT_TRUE(fs::exists(dir_ / fs::path(u"f\u00fcr.dat")));

    EXPECT_EQ(platform::HostOpen(name, platform::kHostOpenWrite | platform::kHostOpenCreate |
                                           platform::kHostOpenExclusive),
              platform::kHostExists);
    // Flags that ask for neither reading nor writing are an invalid argument, although the file
    // exists.
    EXPECT_EQ(platform::HostOpen(name, 0), platform::kHostInvalid);

    fd = platform::HostOpen(name, platform::kHostOpenRead);
    ASSERT_GE(fd, 0);
    platform::HostFileStatus status;
    ASSERT_TRUE(platform::HostFStat(fd, &status));
    EXPECT_EQ(status.size, 5);
    EXPECT_FALSE(status.is_directory);
    // Zeroed so that the 5 bytes read end in a null and can be compared as a string.
    char buffer[16] = {};
    EXPECT_EQ(platform::HostRead(fd, buffer, sizeof buffer), 5);
    EXPECT_EQ(std::string(buffer), "hello");
    EXPECT_FALSE(platform::HostWriteAll(fd, "x", 1));  // read-only descriptor
    ASSERT_TRUE(platform::HostClose(fd));

    ASSERT_TRUE(platform::HostStat(Path(u""), &status));
    EXPECT_TRUE(status.is_directory);
    EXPECT_EQ(platform::HostUnlink(name), 0);
    EXPECT_FALSE(platform::HostExists(name));
    // The file is gone by now, and a missing file is an error of the second delete, not a success.
    EXPECT_EQ(platform::HostUnlink(name), platform::kHostOther);
}

TEST_F(HostFileTest, FoldersMovesAndListing) {
    ASSERT_EQ(platform::HostMakeDirectory(Path(u"sub")), 0);
    EXPECT_EQ(platform::HostMakeDirectory(Path(u"sub")), platform::kHostExists);
    // The unnamed stream closes at the end of its statement, so the file is complete before the
    // next call.
    std::ofstream(dir_ / "sub" / "a") << "A";
    std::ofstream(dir_ / "b") << "B";
    std::vector<std::u16string> names;
    ASSERT_TRUE(platform::HostListDirectory(Path(u""), &names));
    // A folder lists its names in no fixed order. The file inside "sub" must not appear among
    // them.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::u16string>{u"b", u"sub"}));
    EXPECT_FALSE(platform::HostListDirectory(Path(u"none"), &names));

    EXPECT_EQ(platform::HostMoveNoReplace(Path(u"b"), Path(u"sub/a")), platform::kHostExists);
    EXPECT_TRUE(fs::exists(dir_ / "b"));
    EXPECT_EQ(platform::HostMoveNoReplace(Path(u"b"), Path(u"sub/c")), 0);
    EXPECT_FALSE(fs::exists(dir_ / "b"));
    EXPECT_TRUE(fs::exists(dir_ / "sub" / "c"));
    // "b" was moved away above, so this is a rename of a missing source.
    EXPECT_NE(platform::HostMoveNoReplace(Path(u"b"), Path(u"d")), 0);

    EXPECT_NE(platform::HostRemoveDirectory(Path(u"sub")), 0);  // not empty
    fs::remove(dir_ / "sub" / "a");
    fs::remove(dir_ / "sub" / "c");
    EXPECT_EQ(platform::HostRemoveDirectory(Path(u"sub")), 0);
}

TEST_F(HostFileTest, InputOpenTakesOnlyRegularFiles) {
    std::ofstream(dir_ / "plain") << "content";
    fs::create_directory(dir_ / "folder");
    const OtherKindInputs others(dir_);
    ASSERT_TRUE(others.made());

    std::vector<OtherKindInputs::Case> cases = {
        {"plain", true, true, true},
        {"folder", true, false, true},
        {"missing", true, false, false},
    };
    // The rows give the name, whether it lies in the test's folder, and whether each of the two
    // kinds opens it. The inputs of other kinds join the same table.
    cases.insert(cases.end(), others.cases().begin(), others.cases().end());
    for (const auto& c : cases) {
        const std::u16string name = Utf8ToUtf16(c.name);
        // A row outside the test's folder carries its whole path as its name.
        const std::u16string path = c.in_folder ? Path(name) : name;
        const platform::HostInputKind kinds[] = {platform::HostInputKind::kFile,
                                                 platform::HostInputKind::kFileOrFolder};
        for (const platform::HostInputKind kind : kinds) {
            const bool expected = kind == platform::HostInputKind::kFile ? c.file : c.with_folder;
            const int fd = platform::HostOpenInput(path, kind);
            EXPECT_EQ(fd >= 0, expected) << c.name;
            if (fd >= 0) {
                platform::HostFileStatus status;
                EXPECT_TRUE(platform::HostFStat(fd, &status));
                // An input that opens though the row refuses it as a file can only be a folder.
                EXPECT_EQ(status.is_directory, !c.file);
                EXPECT_TRUE(platform::HostClose(fd));
            } else {
                EXPECT_EQ(fd, platform::kHostOther) << c.name;
            }
        }
    }
    // A regular file reads as usual: the open leaves no non-blocking reads.
    const int fd = platform::HostOpenInput(Path(u"plain"));
    char buffer[16];
    EXPECT_EQ(platform::HostRead(fd, buffer, sizeof buffer), 7);
    EXPECT_TRUE(platform::HostClose(fd));
}

// A file is known by what its handle holds, however it is named: a second
// name of it (a hard link, a folder link on the way) gives its identity,
// another file of the same content another.
TEST_F(HostFileTest, AFileUnderAnotherNameHasItsIdentity) {
    std::ofstream(dir_ / "one") << "content";
    // The same content as "one", so an identity drawn from content would fail here.
    std::ofstream(dir_ / "other") << "content";
    fs::create_hard_link(dir_ / "one", dir_ / "two");
    std::vector<std::u16string> names = {u"one", u"two", u"other"};
#if !defined(_WIN32)
    // The link leads to its own folder, so "here/here/one" passes through it twice and still ends
    // at "one".
    fs::create_directory_symlink(".", dir_ / "here");
    names.push_back(u"here/here/one");
#endif
    std::vector<platform::HostFileIdentity> identities;
    for (const std::u16string& name : names) {
        // The handle closes at the end of each round. Identities stay comparable because the files
        // remain on disk until the test ends.
        const platform::HostScopedFd fd(platform::HostOpenInput(Path(name)));
        platform::HostFileStatus status;
        ASSERT_TRUE(fd.get() >= 0 && platform::HostFStat(fd.get(), &status));
        identities.push_back(status.identity);
    }
    EXPECT_EQ(identities[1], identities[0]);
    EXPECT_FALSE(identities[2] == identities[0]);
    if (identities.size() > 3) {
        EXPECT_EQ(identities[3], identities[0]);
    }
}

// An open file's change check: a writer that puts the old modification time
// back cannot hide its change, since the change time is the system's own.
TEST_F(HostFileTest, ARewriteThatPutsTheOldTimeBackIsAChange) {
    const struct {
        const char* what;
        void (*change)(const fs::path&);  // null: none
        bool unchanged;
    } cases[] = {
        {"untouched", nullptr, true},
        {"rewritten in place",
         [](const fs::path& f) {
             // Opening for both input and output does not empty the file: "NEW" overwrites three
             // bytes and the size stays 12.
             std::fstream(f, std::ios::binary | std::ios::in | std::ios::out) << "NEW";
         },
         false},
        {"cut and grown back to its size",
         [](const fs::path& f) {
             // The size goes from 12 to 1 and back to 12. The bytes after the first are then
             // zeros, which the size alone does not show.
             fs::resize_file(f, 1);
             fs::resize_file(f, 12);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = dir_ / "input";
        std::ofstream(file, std::ios::binary) << "old contents";
        // A change within the same clock step as this write could leave the change time equal, and
        // the check would miss it.
        ASSERT_TRUE(WaitUntilChangeTimeMovesOn(file));
        const platform::HostScopedFd fd(platform::HostOpenInput(Utf8ToUtf16(file.string())));
        platform::HostFileStatus opened;
        ASSERT_TRUE(fd.get() >= 0 && platform::HostFStat(fd.get(), &opened));
        if (c.change != nullptr) {
            // The file is changed through its path while the descriptor stays open, as another
            // program would do it.
            c.change(file);
            ASSERT_TRUE(SetModifiedTicks(file, opened.modified_ticks));
        }
        platform::HostFileStatus now;
        ASSERT_TRUE(platform::HostFStat(fd.get(), &now));
        // With time and size both shown to be as before, and the descriptor still on the same
        // file, only the change time is left to give the change away.
        ASSERT_EQ(now.modified_ticks, opened.modified_ticks) << "the old time was not put back";
        ASSERT_EQ(now.size, opened.size);
        EXPECT_EQ(platform::HostFileUnchanged(fd.get(), opened), c.unchanged);
    }
}

}  // namespace
