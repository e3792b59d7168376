// The start-up walk that restores the backups of interrupted rewrites.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "foundation/base/run_notes.h"
#include "foundation/files/files_test_fixture.h"
#include "foundation/framework/frm_lock.h"
#include "platform/host_folder.h"
#include "tests/support/host_fixtures.h"

namespace {

// The walk restores backups only within the working directory: the scratch
// folder is the working directory while a test runs.
class FfsRecoverTest : public ScratchFfsTest {
protected:
    // The line of a backup the walk leaves, on a host that does not act
    // through what it opened (wine).
    std::string LeftByHost(const std::string& backup) const {
        return Host(backup).string() +
               ": left as it is; this host renames and removes files by their names, not "
               "through what was opened";
    }

    const WorkingDirScope work_{dir_.path()};
};

const bool kActs = platform::HostActsThroughHandles();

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
        if (!kActs) {
            // Every backup stays, and so does its file.
            EXPECT_EQ(Slurp(std::string(c.file) + ".ORG"), c.backup_content) << c.file;
            EXPECT_EQ(Exists(c.file), c.file_content != nullptr) << c.file;
            said.insert(LeftByHost(std::string(c.file) + ".ORG"));
            continue;
        }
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
    run_notes::Clear();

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
    EXPECT_EQ(run_notes::LeftOut(),
              std::vector<std::string>{kActs ? Host("/FLASH/held.dat").string() + ": its backup " +
                                                   Host("/FLASH/held.dat.ORG").string() +
                                                   " could not replace it"
                                             : LeftByHost("/FLASH/held.dat.ORG")});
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

// Each backup's restore in one rename that replaces its file, and the line
// that says what happened: nothing removes the file first, so a backup that
// cannot take its place (a read-only folder, a folder of the file's name)
// leaves the file as it was, and a file that was missing is never said to
// be removed.
TEST_F(FfsRecoverTest, EachRestoreIsOneRenameAndSaysWhatHappened) {
    ScratchDir outside;
    outside.Write("mine", "a user's file");
    enum class Was { kMissing, kFile, kFolder, kLink };  // what had the file's name
    enum class Said { kNothing, kReplaced, kRestored, kCouldNotReplace, kCouldNotTakePlace };
    const struct {
        const char* folder;
        Was was;
        const char* backup;  // the backup's bytes; null: a link to a file outside
        bool read_only;      // the folder
        const char* file;    // what the file holds afterwards; null: none
        bool backup_stays;
        Said said;
    } cases[] = {
        {"present", Was::kFile, "old", false, "old", false, Said::kReplaced},
        {"missing", Was::kMissing, "old", false, "old", false, Said::kRestored},
        {"empty_beside", Was::kFile, "", false, "new", false, Said::kNothing},
        {"empty_alone", Was::kMissing, "", false, "", false, Said::kRestored},
        {"folder_named", Was::kFolder, "old", false, nullptr, true, Said::kCouldNotReplace},
        {"link_named", Was::kLink, "old", false, "old", false, Said::kReplaced},
        {"link_backup", Was::kFile, nullptr, false, "new", true, Said::kNothing},
        {"ro_present", Was::kFile, "old", true, "new", true, Said::kCouldNotReplace},
        {"ro_missing", Was::kMissing, "old", true, nullptr, true, Said::kCouldNotTakePlace},
        {"ro_empty", Was::kFile, "", true, "new", true, Said::kNothing},
    };
    std::vector<std::string> read_only;
    std::set<std::string> made;  // the cases this host could make
    std::set<std::string> said;
    for (const auto& c : cases) {
        const std::string file = std::string("/") + c.folder + "/f.dat";
        const std::string backup = file + ".ORG";
        dir_.MakeDir(c.folder);
        switch (c.was) {
            case Was::kMissing:
                break;
            case Was::kFile:
                Put(file, "new");
                break;
            case Was::kFolder:
                Put(file + "/inside", "kept");
                break;
            case Was::kLink:
                if (!MakeSymbolicLink(outside / "mine", Host(file), false)) {
                    continue;
                }
                break;
        }
        if (c.backup != nullptr) {
            Put(backup, c.backup);
        } else if (!MakeSymbolicLink(outside / "mine", Host(backup), false)) {
            continue;
        }
        if (c.read_only) {
            std::filesystem::permissions(
                Host("/" + std::string(c.folder)),
                std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
            // Where the folder's mode does not hold (a process that may
            // write anywhere, a host without folder modes) the case says
            // nothing.
            if (std::ofstream(Host("/" + std::string(c.folder) + "/probe"))) {
                std::filesystem::remove(Host("/" + std::string(c.folder) + "/probe"));
                std::filesystem::permissions(Host("/" + std::string(c.folder)),
                                             std::filesystem::perms::owner_all);
                std::filesystem::remove_all(Host("/" + std::string(c.folder)));
                continue;
            }
            read_only.push_back(c.folder);
        }
        made.insert(c.folder);
        const std::string file_name = Host(file).string();
        const std::string backup_name = Host(backup).string();
        const std::string bytes = c.backup == nullptr
                                      ? std::string()
                                      : " (" + std::to_string(std::string(c.backup).size()) +
                                            " bytes), left by an interrupted rewrite";
        if (!kActs && c.backup != nullptr) {
            said.insert(LeftByHost(backup));
            continue;
        }
        switch (c.said) {
            case Said::kNothing:
                break;
            case Said::kReplaced:
                said.insert(file_name + ": replaced by its backup " + backup_name + bytes);
                break;
            case Said::kRestored:
                said.insert(file_name + ": restored from its backup " + backup_name + bytes);
                break;
            case Said::kCouldNotReplace:
                said.insert(file_name + ": its backup " + backup_name + " could not replace it");
                break;
            case Said::kCouldNotTakePlace:
                said.insert(file_name + ": missing, and its backup " + backup_name +
                            " could not take its place");
                break;
        }
    }
    run_notes::Clear();
    FfsRecoverTree("/");
    const std::vector<std::string> notes = run_notes::LeftOut();
    run_notes::Clear();
    for (const std::string& folder : read_only) {
        std::filesystem::permissions(Host("/" + folder), std::filesystem::perms::owner_all);
    }
    EXPECT_EQ(std::set<std::string>(notes.begin(), notes.end()), said);
    EXPECT_EQ(notes.size(), said.size());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        const std::string file = std::string("/") + c.folder + "/f.dat";
        if (made.count(c.folder) == 0) {
            continue;
        }
        if (!kActs && c.backup != nullptr) {
            EXPECT_EQ(Slurp(file + ".ORG"), c.backup);
            EXPECT_EQ(Exists(file), c.was != Was::kMissing);
            continue;
        }
        EXPECT_EQ(Exists(file + ".ORG") || std::filesystem::is_symlink(Host(file + ".ORG")),
                  c.backup_stays);
        if (c.file != nullptr) {
            EXPECT_FALSE(std::filesystem::is_symlink(Host(file)));
            EXPECT_EQ(Slurp(file), c.file);
        } else if (c.was == Was::kFolder) {
            EXPECT_EQ(Slurp(file + "/inside"), "kept");
        } else {
            EXPECT_FALSE(Exists(file));
        }
    }
    EXPECT_EQ(outside.List(), "mine");
    EXPECT_EQ(outside.Read("mine"), "a user's file");
}

// A base folder that leads outside the working directory (a link, which
// the base may be) is read, but no backup there is restored: each is named,
// and nothing in it changes.
TEST_F(FfsRecoverTest, NoBackupIsRestoredOutsideTheWorkingDirectory) {
    ScratchDir elsewhere;
    elsewhere.Write("FLASH/model.gz", "new");
    elsewhere.Write("FLASH/model.gz.ORG", "old");
    elsewhere.Write("FLASH/deep/orphan.ORG", "only");
    elsewhere.Write("FLASH/deep/empty", "kept");
    elsewhere.Write("FLASH/deep/empty.ORG", "");
    const std::string root = elsewhere.path().string();
    FfsSetRoot(platform::Utf8ToUtf16(root).c_str());
    run_notes::Clear();
    FfsRecoverTree("/");
    const std::vector<std::string> notes = run_notes::LeftOut();
    run_notes::Clear();
    const std::string reason =
        kActs ? root + " leads outside the working directory"
              : std::string(
                    "this host renames and removes files by their names, not through what "
                    "was opened");
    std::set<std::string> said;
    for (const char* backup :
         {"/FLASH/model.gz.ORG", "/FLASH/deep/orphan.ORG", "/FLASH/deep/empty.ORG"}) {
        said.insert(root + backup + ": left as it is; " + reason);
    }
    EXPECT_EQ(std::set<std::string>(notes.begin(), notes.end()), said);
    EXPECT_EQ(notes.size(), said.size());
    EXPECT_EQ(elsewhere.List("FLASH"), "deep model.gz model.gz.ORG");
    EXPECT_EQ(elsewhere.List("FLASH/deep"), "empty empty.ORG orphan.ORG");
    EXPECT_EQ(elsewhere.Read("FLASH/model.gz"), "new");
    EXPECT_EQ(elsewhere.Read("FLASH/model.gz.ORG"), "old");
}

}  // namespace
