/*
 * Runs the controller file operations against real host files. The mapping test sets the base
 * folder itself, while the others use the ScratchFfsTest fixture, whose helpers place and read
 * files by controller path, so results are checked on the host and not only through the Ffs
 * functions. Moves are tried within one file system and, where a second one is available, across
 * two.
 */
#include "foundation/files/ffs_ops.h"

#include <gtest/gtest.h>

#include "foundation/files/files_test_fixture.h"
#include "tests/support/host_fixtures.h"

namespace {

std::u16string Text(const CBasicStr<char16_t>& s) {
    return std::u16string(s.GetString(), static_cast<size_t>(s.GetLength()));
}

TEST(FfsMapPathTest, BaseOrDefaultFolderBeforeThePath) {
    // The two bytes c3 a9 become U+00E9, and the four bytes f0 9f 98 80 become one surrogate pair.
    // The stray ff turns into U+FFFD without swallowing the "y" behind it.
    const struct {
        const char16_t* root;
        const char* path;
        const char16_t* host;
    } cases[] = {
        {u"DBdata/sflfs", "/FLASH/KroAuth.dat.gz", u"DBdata/sflfs/FLASH/KroAuth.dat.gz"},
        {u"DBdata/sflfs", "/sysConfig.xml", u"DBdata/sflfs/sysConfig.xml"},
        {u"", "/FLASH/a", u"./sflfs/FLASH/a"},
        {u"", "FLASH/a", u"./sflfs/FLASH/a"},
        {u"", "", u"./sflfs/"},
        {u"base", "/\xc3\xa9t\xc3\xa9", u"base/\u00e9t\u00e9"},  // UTF-8 is the host code page
        // Converted from the first byte that is not ASCII, whatever follows
        {u"", "\xc3\xa9/a", u"./sflfs/\u00e9/a"},
        {u"b", "/x\xf0\x9f\x98\x80y", u"b/x\U0001F600y"},
        {u"b", "/x\xffy", u"b/x\uFFFDy"},
    };
    for (const auto& c : cases) {
        FfsSetRoot(c.root);
        EXPECT_EQ(Text(FfsMapPath(c.path)), c.host) << c.path;
    }
    // The base is shared by the whole process, so it is emptied again for the tests that follow.
    FfsSetRoot(u"");
}

using FfsOpsTest = ScratchFfsTest;

TEST_F(FfsOpsTest, OpenFlagsAndResultCodes) {
    EXPECT_EQ(FfsOpen(kFfsRead, "/missing"), kFfsErrOther);
    EXPECT_EQ(FfsOpen(kFfsWrite | 8, "/missing"), kFfsErrOther);  // bits 2-3 of 8: no creation
    int32_t fd = FfsOpen(kFfsWrite | kFfsCreate, "/made");
    ASSERT_GE(fd, 0);
    EXPECT_EQ(FfsClose(fd), 0);
    EXPECT_TRUE(Exists("/made"));

    Put("/data", "0123456789");
    // Neither this open nor the truncating one below asks for creation, which an existing file
    // does not need. Appending leaves the ten digits in place and puts the two letters behind
    // them.
    fd = FfsOpen(kFfsWrite | kFfsAppend, "/data");
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(platform::HostWriteAll(fd, "ab", 2));
    EXPECT_EQ(FfsClose(fd), 0);
    EXPECT_EQ(Slurp("/data"), "0123456789ab");
    // The open alone empties the file; nothing is written before the close.
    fd = FfsOpen(kFfsWrite | kFfsTruncate, "/data");
    ASSERT_GE(fd, 0);
    EXPECT_EQ(FfsClose(fd), 0);
    EXPECT_EQ(Slurp("/data"), "");

    std::filesystem::create_directories(Host("/dir"));
    EXPECT_LT(FfsOpen(kFfsWrite, "/dir"), 0);
    // No access bit is set, so the request is invalid even though the file exists.
    EXPECT_EQ(FfsOpen(0, "/data"), kFfsErrInvalid);
}

TEST_F(FfsOpsTest, StatusSizesAndFolders) {
    Put("/FLASH/plain.dat", "12345");
    std::filesystem::create_directories(Host("/FLASH/sub"));
    FfsStat_t status;
    ASSERT_EQ(FfsStat("/FLASH/plain.dat", &status), 0);
    EXPECT_EQ(status.size, 5);
    EXPECT_EQ(status.attributes, 0u);
    EXPECT_GT(status.mtime, 0);
    ASSERT_EQ(FfsStat("/FLASH/sub", &status), 0);
    EXPECT_EQ(status.attributes, kFfsAttrDirectory);
    EXPECT_EQ(FfsStat("/none", &status), kFfsErrState);
    // A pipe nobody writes or a device is no stored file: refused at once.
    ASSERT_TRUE(MakeNamedPipe(Host("/FLASH/pipe.gz").string()));
    // The device never ends, so reading it to its end would never finish. The link's name has the
    // ".gz" ending so that the compressed form of the size query reaches it as well.
    std::filesystem::create_symlink("/dev/zero", Host("/FLASH/zero.gz"));
    for (const char* name : {"/FLASH/pipe", "/FLASH/zero"}) {
        const std::string stored = std::string(name) + ".gz";
        EXPECT_EQ(FfsOpen(kFfsRead, stored.c_str()), kFfsErrOther) << name;
        EXPECT_EQ(FfsStat(stored.c_str(), &status), kFfsErrState) << name;
        // Only the sign is checked, since the two forms report different codes: the compressed one
        // that of the open, the plain one kFfsErrState.
        EXPECT_LT(FfsGetFileSize(name, true), 0) << name;
        EXPECT_LT(FfsGetFileSize(stored.c_str(), false), 0) << name;
    }

    const int32_t fd = FfsOpen(kFfsRead, "/FLASH/plain.dat");
    EXPECT_EQ(FfsFileLength(fd), 5);
    (void)FfsClose(fd);  // only read
    // A descriptor that is not open gives an error, not a length of 0.
    EXPECT_EQ(FfsFileLength(-1), kFfsErrState);

    // A closing slash makes no difference for a folder, and "/" alone stands for the base folder
    // itself.
    const struct {
        const char* path;
        int32_t expected;
    } folders[] = {
        {"/", 1},           {"/FLASH", 1},           {"/FLASH/", 1},
        {"/FLASH/sub/", 1}, {"/FLASH/plain.dat", 0}, {"/FLASH/none", kFfsErrState},
    };
    for (const auto& c : folders) {
        EXPECT_EQ(FfsIsDirectory(c.path), c.expected) << c.path;
    }
}

TEST_F(FfsOpsTest, CompressedSizeComesFromTheTrailer) {
    const std::string content(100000, 'z');
    // A run of one letter shrinks to a small part of its length, so the two size queries below
    // must give clearly different numbers.
    Put("/FLASH/big.dat.gz", GzipText(content));
    Put("/FLASH/empty.dat.gz", "");
    // Three bytes, one fewer than the length field needs.
    Put("/FLASH/short.dat.gz", "abc");
    // The last four bytes read as 4294967295, which is above the largest signed size. The content
    // is no gzip data otherwise, so the result rests on those bytes alone.
    Put("/FLASH/huge.dat.gz", std::string("xx\xff\xff\xff\xff", 6));
    EXPECT_EQ(FfsGetFileSize("/FLASH/big.dat", true), 100000);
    EXPECT_EQ(FfsGetFileSize("/FLASH/big.dat.gz", false),
              static_cast<int32_t>(Slurp("/FLASH/big.dat.gz").size()));
    EXPECT_EQ(FfsGetFileSize("/FLASH/empty.dat", true), 0);
    EXPECT_EQ(FfsGetFileSize("/FLASH/short.dat", true), kFfsErrState);
    EXPECT_EQ(FfsGetFileSize("/FLASH/huge.dat", true), INT32_MAX);  // never negative
    EXPECT_LT(FfsGetFileSize("/FLASH/none", true), 0);
    EXPECT_LT(FfsGetFileSize("/FLASH/none", false), 0);

    // With true the ".gz" is added to the name; the call further down passes the full name and
    // false.
    FfsRemove("/FLASH/big.dat", true);
    EXPECT_FALSE(Exists("/FLASH/big.dat.gz"));
    FfsRemove("/FLASH/empty.dat.gz", false);
    EXPECT_FALSE(Exists("/FLASH/empty.dat.gz"));
    // Deleting a second time reports a failure, which FfsRemove would keep to itself.
    EXPECT_EQ(FfsUnlink("/FLASH/empty.dat.gz"), kFfsErrFailed);
}

TEST_F(FfsOpsTest, MoveNeverReplaces) {
    Put("/a", "first");
    Put("/b", "second");
    EXPECT_EQ(FfsMove("/a", "/b"), kFfsErrExists);
    EXPECT_EQ(Slurp("/a"), "first");
    EXPECT_EQ(Slurp("/b"), "second");
    EXPECT_EQ(FfsMove("/a", "/c"), 0);
    EXPECT_FALSE(Exists("/a"));
    EXPECT_EQ(Slurp("/c"), "first");
    // The source was moved away above, so this is the case of a missing source.
    EXPECT_EQ(FfsMove("/a", "/d"), kFfsErrOther);
    std::filesystem::create_directories(Host("/folder"));
    // A folder is not moved and must still be there afterwards; which code is returned is left
    // open.
    EXPECT_NE(FfsMove("/folder", "/e"), 0);
    EXPECT_TRUE(Exists("/folder"));
}

TEST_F(FfsOpsTest, MoveAcrossFileSystemsCopies) {
    // A folder on another file system (through a link) cannot take a rename.
    const std::filesystem::path other = "/dev/shm/ffs_move_" + std::to_string(::getpid());
    // With an error code object the call reports failure without throwing, so a machine that lacks
    // this folder skips the test instead of failing it. The process number in the name keeps runs
    // at the same time apart.
    std::error_code error;
    std::filesystem::create_directories(other, error);
    if (error || std::filesystem::status(other).type() != std::filesystem::file_type::directory) {
        GTEST_SKIP() << "no second file system";
    }
    std::filesystem::create_directory_symlink(other, Host("/other"));
    const std::string content(300000, 'q');
    Put("/a", content);
    Put("/other/b", "taken");
    // An existing target also blocks a move across file systems, and the source must survive the
    // refusal because the next move still needs it.
    EXPECT_EQ(FfsMove("/a", "/other/b"), kFfsErrExists);
    EXPECT_EQ(FfsMove("/a", "/other/a"), 0);
    EXPECT_FALSE(Exists("/a"));
    EXPECT_EQ(Slurp("/other/a"), content);
    // The same move in the other direction, from the linked folder back below the base.
    EXPECT_EQ(FfsMove("/other/a", "/back"), 0);
    EXPECT_EQ(Slurp("/back"), content);
    // The folder lies outside the base folder, so the test removes it itself.
    std::filesystem::remove_all(other);
}

}  // namespace
