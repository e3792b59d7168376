// The start-up walk that restores the backups of interrupted rewrites.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "foundation/base/run_notes.h"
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
        const char* said;      // what the run says of it; null: nothing
    } cases[] = {
        // a non-empty backup wins even over a complete new file
        {"/FLASH/KroAuth.dat.gz", "new", "old", "old", "replaced by its backup"},
        {"/sysConfig.xml", "new", "old", "old", "replaced by its backup"},
        // an empty backup beside the file is just deleted
        {"/FLASH/LOCK", "kept", "", "kept", nullptr},
        // an orphan backup is restored, empty or not
        {"/FLASH/orphan.dat", nullptr, "saved", "saved", "restored from its backup"},
        {"/FLASH/empty_orphan", nullptr, "", "", "restored from its backup"},
        // nested folders are walked
        {"/FLASH/a/b/c/deep.mpd.gz", "half", "whole", "whole", "replaced by its backup"},
        {"/FLASH/a/side", "x", "", "x", nullptr},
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
    run_notes::Clear();
    FfsInit();
    EXPECT_NE(FfsGetLock(), nullptr);

    std::set<std::string> said;
    for (const auto& c : cases) {
        EXPECT_FALSE(Exists(std::string(c.file) + ".ORG")) << c.file;
        ASSERT_TRUE(Exists(c.file)) << c.file;
        EXPECT_EQ(Slurp(c.file), c.expected) << c.file;
        if (c.said != nullptr) {
            said.insert(Host(c.file).string() + ": " + c.said + " " +
                        Host(std::string(c.file) + ".ORG").string() + " (" +
                        std::to_string(std::string(c.backup_content).size()) +
                        " bytes), left by an interrupted rewrite");
        }
    }
    const std::vector<std::string> notes = run_notes::LeftOut();
    EXPECT_EQ(std::set<std::string>(notes.begin(), notes.end()), said);
    EXPECT_EQ(notes.size(), said.size());
    // The base folder was there: a run that needs it says nothing of it.
    FfsNoteMissingRoot();
    EXPECT_EQ(run_notes::LeftOut().size(), said.size());
    run_notes::Clear();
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

TEST_F(FfsRecoverTest, ABaseFolderThatCannotBeListedIsSaid) {
    const struct {
        const char* what;
        bool make_file;  // a file where the folder should be; else nothing
        const char* said;
    } cases[] = {
        {"missing", false, ": missing"},
        {"a file", true, ": not a folder that can be read"},
    };
    for (const auto& c : cases) {
        const std::string root = (dir_ / "sflfs").string();
        std::filesystem::remove_all(root);
        if (c.make_file) {
            dir_.Write("sflfs", "");
        }
        FfsSetRoot(platform::Utf8ToUtf16(root).c_str());
        run_notes::Clear();
        FfsInit();
        EXPECT_TRUE(run_notes::LeftOut().empty()) << c.what;  // only a run that needs it
        FfsNoteMissingRoot();
        EXPECT_EQ(run_notes::LeftOut(),
                  std::vector<std::string>{root + c.said +
                                           ", so no controller file was read (no point model, "
                                           "accounts or configuration)"})
            << c.what;
        run_notes::Clear();
    }
}

TEST_F(FfsRecoverTest, ABackupThatCannotTakeThePlaceOfItsFileIsSaid) {
    // A folder of the file's name: it is not removed, and the backup stays.
    dir_.MakeDir("FLASH/held.dat");
    Put("/FLASH/held.dat/inside", "x");
    Put("/FLASH/held.dat.ORG", "old");
    run_notes::Clear();
    FfsRecoverTree("/");
    EXPECT_EQ(Slurp("/FLASH/held.dat.ORG"), "old");
    EXPECT_EQ(Slurp("/FLASH/held.dat/inside"), "x");
    EXPECT_EQ(
        run_notes::LeftOut(),
        std::vector<std::string>{Host("/FLASH/held.dat").string() + ": its backup " +
                                 Host("/FLASH/held.dat.ORG").string() + " could not replace it"});
    run_notes::Clear();
}

// Only a regular file that is no link is a backup: anything else of a
// backup's name stays, and so does its file (or its absence), in silence;
// what a link leads to is neither moved nor changed.
TEST_F(FfsRecoverTest, BackupThatIsNoFileIsLeftWithItsFile) {
    ScratchDir outside;
    outside.Write("model", "outside the site");
    enum class Kind { kPipe, kLinkToFile, kLinkToDevice, kLinkToNothing, kFolder };
    const struct {
        const char* file;          // the controller path of the file
        const char* file_content;  // null: no such file
        Kind kind;                 // what has the backup's name
        std::filesystem::file_type seen;
    } cases[] = {
        {"/FLASH/kept.dat", "kept", Kind::kPipe, std::filesystem::file_type::fifo},
        {"/FLASH/orphan.dat", nullptr, Kind::kPipe, std::filesystem::file_type::fifo},
        {"/FLASH/ManagerData.mpd.gz", "the real model", Kind::kLinkToFile,
         std::filesystem::file_type::symlink},
        {"/FLASH/linked_orphan", nullptr, Kind::kLinkToFile, std::filesystem::file_type::symlink},
        {"/FLASH/other.dat", "other", Kind::kLinkToDevice, std::filesystem::file_type::symlink},
        {"/FLASH/dangling.dat", "dangling", Kind::kLinkToNothing,
         std::filesystem::file_type::symlink},
        {"/sysConfig.xml", "config", Kind::kFolder, std::filesystem::file_type::directory},
    };
    for (const auto& c : cases) {
        if (c.file_content != nullptr) {
            Put(c.file, c.file_content);
        }
        const std::filesystem::path backup = Host(std::string(c.file) + ".ORG");
        std::filesystem::create_directories(backup.parent_path());
        switch (c.kind) {
            case Kind::kPipe:
                ASSERT_TRUE(MakeNamedPipe(backup.string()));
                break;
            case Kind::kLinkToFile:
                std::filesystem::create_symlink(outside / "model", backup);
                break;
            case Kind::kLinkToDevice:
                std::filesystem::create_symlink("/dev/zero", backup);
                break;
            case Kind::kLinkToNothing:
                std::filesystem::create_symlink(outside / "missing", backup);
                break;
            case Kind::kFolder:
                std::filesystem::create_directory(backup);
                break;
        }
    }
    run_notes::Clear();
    FfsRecoverTree("/");  // ends at once
    for (const auto& c : cases) {
        EXPECT_EQ(std::filesystem::symlink_status(Host(std::string(c.file) + ".ORG")).type(),
                  c.seen)
            << c.file;
        if (c.file_content != nullptr) {
            EXPECT_EQ(Slurp(c.file), c.file_content) << c.file;
        } else {
            EXPECT_FALSE(Exists(c.file)) << c.file;
        }
    }
    EXPECT_EQ(outside.List(), "model");
    EXPECT_EQ(outside.Read("model"), "outside the site");
    EXPECT_TRUE(run_notes::LeftOut().empty());
    run_notes::Clear();
}

}  // namespace
