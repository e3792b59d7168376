// The start-up walk that restores the backups of interrupted rewrites.
#include <gtest/gtest.h>

#include "foundation/files/files_test_fixture.h"
#include "foundation/framework/frm_lock.h"
#include "tests/support/host_fixtures.h"

namespace {

using FfsRecoverTest = ScratchFfsTest;

TEST_F(FfsRecoverTest, RestoresNonEmptyBackupsAndDropsEmptyOnes) {
    const struct {
        const char* file;          // the backed-up file
        const char* file_content;  // null: no such file
        const char* backup_content;
        const char* expected;  // the file afterwards; null: none
    } cases[] = {
        // a non-empty backup wins even over a complete new file
        {"/FLASH/KroAuth.dat.gz", "new", "old", "old"},
        {"/sysConfig.xml", "new", "old", "old"},
        // an empty backup beside the file is just deleted
        {"/FLASH/LOCK", "kept", "", "kept"},
        // an orphan backup is restored, empty or not
        {"/FLASH/orphan.dat", nullptr, "saved", "saved"},
        {"/FLASH/empty_orphan", nullptr, "", ""},
        // nested folders are walked
        {"/FLASH/a/b/c/deep.mpd.gz", "half", "whole", "whole"},
        {"/FLASH/a/side", "x", "", "x"},
    };
    for (const auto& c : cases) {
        if (c.file_content != nullptr) {
            Put(c.file, c.file_content);
        }
        Put(std::string(c.file) + ".ORG", c.backup_content);
    }
    Put("/FLASH/untouched.dat", "same");
    Put("/FLASH/.ORG", "a name that is only the ending");

    FfsSetRoot(platform::Utf8ToUtf16(base_.string()).c_str());
    FfsInit();
    EXPECT_NE(FfsGetLock(), nullptr);

    for (const auto& c : cases) {
        EXPECT_FALSE(Exists(std::string(c.file) + ".ORG")) << c.file;
        ASSERT_TRUE(Exists(c.file)) << c.file;
        EXPECT_EQ(Slurp(c.file), c.expected) << c.file;
    }
    EXPECT_EQ(Slurp("/FLASH/untouched.dat"), "same");
    EXPECT_TRUE(Exists("/FLASH/.ORG"));
}

TEST_F(FfsRecoverTest, WalkEndsOnLinkLoopsAndMissingRoot) {
    Put("/FLASH/x.ORG", "restored");
    std::filesystem::create_directory_symlink(Host("/FLASH"), Host("/FLASH/loop"));
    std::filesystem::create_directory_symlink(Host("/"), Host("/FLASH/up"));
    FfsRecoverTree("/");
    EXPECT_EQ(Slurp("/FLASH/x"), "restored");

    FfsSetRoot(u"/nonexistent/folder/for/the/walk");
    FfsRecoverTree("/");  // nothing to list: nothing happens
}

TEST_F(FfsRecoverTest, BackupThatIsNoFileIsLeftWithItsFile) {
    // A pipe nobody writes, beside its file and orphaned; a link to a device.
    Put("/FLASH/kept.dat", "kept");
    Put("/FLASH/other.dat", "other");
    ASSERT_TRUE(MakeNamedPipe(Host("/FLASH/kept.dat.ORG").string()));
    ASSERT_TRUE(MakeNamedPipe(Host("/FLASH/orphan.dat.ORG").string()));
    std::filesystem::create_symlink("/dev/zero", Host("/FLASH/other.dat.ORG"));
    FfsRecoverTree("/");  // ends at once
    EXPECT_EQ(Slurp("/FLASH/kept.dat"), "kept");
    EXPECT_EQ(Slurp("/FLASH/other.dat"), "other");
    EXPECT_FALSE(Exists("/FLASH/orphan.dat"));
    EXPECT_TRUE(std::filesystem::is_fifo(Host("/FLASH/kept.dat.ORG")));
    EXPECT_TRUE(std::filesystem::is_fifo(Host("/FLASH/orphan.dat.ORG")));
    EXPECT_TRUE(std::filesystem::is_symlink(Host("/FLASH/other.dat.ORG")));
}

}  // namespace
