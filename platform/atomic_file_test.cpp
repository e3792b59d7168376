#include "platform/atomic_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#endif

#include "platform/host_file.h"
#include "platform/host_folder.h"
#include "platform/temporary_name.h"
#include "tests/support/host_fixtures.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    ScratchDir dir_;
};

TEST_F(AtomicFileTest, CommitReplacesTargetOnlyAtTheEnd) {
    const std::string target = Path("out.csv");
    dir_.Write("out.csv", "old content");
    platform::AtomicFile file;
    ASSERT_TRUE(file.Open(target));
    EXPECT_FALSE(file.Open(target));  // one file at a time
    std::string big(200000, 'x');
    ASSERT_TRUE(file.Write("new ", 4));
    ASSERT_TRUE(file.Write(big.data(), big.size()));
    EXPECT_EQ(dir_.Read("out.csv"), "old content");  // nothing visible before the commit
    EXPECT_LE(dir_.Count(), 2u);  // the target, and the temporary file where it has a name
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(dir_.Read("out.csv"), "new " + big);
    EXPECT_EQ(dir_.Count(), 1u);
    EXPECT_FALSE(file.Commit());  // nothing open any more
    EXPECT_FALSE(file.Write("x", 1));
}

// Writes on both sides of the buffer's size, and a buffer reused after a
// commit, keep every byte in order.
TEST_F(AtomicFileTest, WritesAroundTheBufferSizeKeepTheirOrder) {
    const size_t kBuffer = 64 * 1024;
    const std::vector<std::vector<size_t>> cases = {
        {kBuffer},
        {kBuffer - 1, 1},
        {1, kBuffer - 1, kBuffer, 2},
        {kBuffer + 1, 3, kBuffer - 3, 5},
        {7, 3 * kBuffer, 9},
    };
    platform::AtomicFile file;
    for (size_t c = 0; c < cases.size(); ++c) {
        const std::string target = Path("sizes.bin");
        ASSERT_TRUE(file.Open(target));
        std::string expected;
        for (size_t n : cases[c]) {
            std::string part(n, static_cast<char>('a' + expected.size() % 23));
            part[0] = static_cast<char>('A' + c);
            ASSERT_TRUE(file.Write(part.data(), part.size()));
            expected += part;
        }
        ASSERT_TRUE(file.Commit());
        EXPECT_EQ(dir_.Read("sizes.bin"), expected) << c;
    }
}

// Temporary names differ between calls and between threads, each of which
// starts its random part afresh.
TEST_F(AtomicFileTest, TemporaryNamesDoNotRepeat) {
    std::vector<std::vector<std::string>> names(4);
    std::vector<std::thread> threads;
    for (auto& list : names) {
        threads.emplace_back([&list] {
            for (int i = 0; i < 200; ++i) {
                list.push_back(platform::TemporaryNameFor("out.csv"));
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    std::set<std::string> distinct;
    for (const auto& list : names) {
        distinct.insert(list.begin(), list.end());
    }
    EXPECT_EQ(distinct.size(), 800u);
    // The names differ in more than the counter: the random parts too.
    std::set<std::string> random_parts;
    for (const auto& list : names) {
        const std::string& name = list.front();
        random_parts.insert(name.substr(name.rfind('.', name.size() - 5)));
    }
    EXPECT_EQ(random_parts.size(), names.size());
}

// Where the host makes files without a name, the temporary file stays out of
// the folder until the commit, and a process killed before it leaves the
// folder as it was.
TEST_F(AtomicFileTest, UnnamedTemporaryFileIsSeenOnlyAtTheCommit) {
    const platform::HostHeldFolder folder(
        platform::HostOpenFolder(dir_.path().u16string(), platform::HostFolderPlace::kAnywhere));
    ASSERT_GE(folder.get(), 0);
    const int probe = platform::HostOpenUnnamedIn(folder.get(), 0600);
    if (probe < 0) {
        GTEST_SKIP() << "this host or file system makes no unnamed files";
    }
    ASSERT_TRUE(platform::HostClose(probe));
    EXPECT_EQ(dir_.Count(), 0u);

    const std::string target = Path("out.csv");
    dir_.Write("out.csv", "old");
    platform::AtomicFile file;
    ASSERT_TRUE(file.Open(target, 0640));
    ASSERT_TRUE(file.Write("new", 3));
    EXPECT_EQ(dir_.List(), "out.csv");
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(dir_.Read("out.csv"), "new");
    EXPECT_EQ(dir_.List(), "out.csv");

#ifndef _WIN32
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        platform::AtomicFile killed;
        const bool written = killed.Open(target) && killed.Write("lost", 4);
        ::raise(SIGKILL);
        ::_exit(written ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(dir_.List(), "out.csv");
    EXPECT_EQ(dir_.Read("out.csv"), "new");
#endif
}

// A name already taken is reported as such, and the file keeps its bytes
// under the name it is given.
TEST_F(AtomicFileTest, UnnamedFileTakesOnlyAFreeName) {
    const platform::HostHeldFolder folder(
        platform::HostOpenFolder(dir_.path().u16string(), platform::HostFolderPlace::kAnywhere));
    ASSERT_GE(folder.get(), 0);
    const int fd = platform::HostOpenUnnamedIn(folder.get(), 0600);
    if (fd < 0) {
        GTEST_SKIP() << "this host or file system makes no unnamed files";
    }
    ASSERT_TRUE(platform::HostWriteAll(fd, "bytes", 5));
    dir_.Write("taken", "kept");
    EXPECT_EQ(platform::HostNameUnnamedIn(fd, folder.get(), u"taken"), platform::kHostExists);
    EXPECT_NE(platform::HostNameUnnamedIn(fd, folder.get(), u"missing/name"), 0);
    EXPECT_EQ(platform::HostNameUnnamedIn(fd, folder.get(), u"named"), 0);
    ASSERT_TRUE(platform::HostClose(fd));
    EXPECT_EQ(dir_.Read("taken"), "kept");
    EXPECT_EQ(dir_.Read("named"), "bytes");
}

TEST_F(AtomicFileTest, AbortAndDestructionKeepTheOldTarget) {
    const std::string target = Path("keep.txt");
    dir_.Write("keep.txt", "kept");
    {
        platform::AtomicFile file;
        ASSERT_TRUE(file.Open(target));
        ASSERT_TRUE(file.Write("lost", 4));
        file.Abort();
        EXPECT_FALSE(file.IsOpen());
        ASSERT_TRUE(file.Open(target));  // reusable after an abort
        ASSERT_TRUE(file.Write("lost too", 8));
    }
    EXPECT_EQ(dir_.Read("keep.txt"), "kept");
    EXPECT_EQ(dir_.Count(), 1u);
}

TEST_F(AtomicFileTest, EmptyFileAndNewTarget) {
    const std::string target = Path("empty");
    platform::AtomicFile file;
    ASSERT_TRUE(file.Open(target));
    ASSERT_TRUE(file.Write(nullptr, 0));
    ASSERT_TRUE(file.Commit());
    EXPECT_TRUE(fs::exists(target));
    EXPECT_EQ(fs::file_size(target), 0u);
}

TEST_F(AtomicFileTest, NewTargetTakesThePermissionBits) {
    platform::AtomicFile file;
    const std::string owner_only = Path("owner_only");
    ASSERT_TRUE(file.Open(owner_only, 0600));
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(fs::status(owner_only).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

#ifndef _WIN32
// A file that replaces another keeps the replaced file's permission bits,
// as an editor's save does; a link in the target's place is replaced, and
// neither it nor what it leads to lends its bits.
TEST_F(AtomicFileTest, ReplacedTargetKeepsItsMode) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    for (const fs::perms old :
         {fs::perms(0600), fs::perms(0640), fs::perms(0755), fs::perms(0444)}) {
        SCOPED_TRACE(static_cast<int>(old));
        dir_.Write("out.csv", "old");
        fs::permissions(Path("out.csv"), old);
        platform::AtomicFile file;
        ASSERT_TRUE(file.Open(Path("out.csv"), 0666));
        ASSERT_TRUE(file.Write("new", 3));
        ASSERT_TRUE(file.Commit());
        EXPECT_EQ(dir_.Read("out.csv"), "new");
        EXPECT_EQ(fs::status(Path("out.csv")).permissions() & fs::perms::all, old);
        fs::remove(Path("out.csv"));
    }
    dir_.Write("elsewhere", "kept");
    fs::permissions(Path("elsewhere"), fs::perms(0600));
    fs::create_symlink(Path("elsewhere"), Path("link.csv"));
    platform::AtomicFile file;
    ASSERT_TRUE(file.Open(Path("link.csv"), 0664));
    ASSERT_TRUE(file.Commit());
    EXPECT_FALSE(fs::is_symlink(Path("link.csv")));
    EXPECT_EQ(fs::status(Path("link.csv")).permissions() & fs::perms::all, fs::perms(0664 & ~mask));
    EXPECT_EQ(fs::status(Path("elsewhere")).permissions() & fs::perms::all, fs::perms(0600));
    EXPECT_EQ(dir_.Read("elsewhere"), "kept");
}
#endif

TEST_F(AtomicFileTest, RefusedTargets) {
    platform::AtomicFile file;
    EXPECT_FALSE(file.Open(""));
    EXPECT_FALSE(file.Open(Path("folder/")));
    EXPECT_FALSE(file.Open(Path("missing/file.txt")));
    EXPECT_EQ(platform::HostErrorText(file.LastError()), "No such file or directory");
    // A folder in the target's place: the rename fails, the temp goes.
    fs::create_directory(Path("taken"));
    ASSERT_TRUE(file.Open(Path("taken")));
    EXPECT_EQ(file.LastError().reason, platform::HostReason::kNone);
    ASSERT_TRUE(file.Write("x", 1));
    EXPECT_FALSE(file.Commit());
    EXPECT_NE(file.LastError().reason, platform::HostReason::kNone);
    EXPECT_TRUE(fs::is_directory(Path("taken")));
    EXPECT_EQ(dir_.Count(), 1u);
}

// The target's folder is held from the open on: a folder renamed while the
// file is written keeps the file, and the folder that takes its name gets
// nothing.
TEST_F(AtomicFileTest, TheFolderOpenedFirstTakesTheFile) {
    dir_.MakeDir("sub");
    platform::AtomicFile file;
    ASSERT_TRUE(file.Open(Path("sub/out.csv")));
    ASSERT_TRUE(file.Write("held", 4));
    fs::rename(dir_ / "sub", dir_ / "moved");
    dir_.MakeDir("sub");
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(dir_.Read("moved/out.csv"), "held");
    EXPECT_EQ(dir_.Count("sub"), 0u);
    EXPECT_EQ(dir_.Count("moved"), 1u);
}

// A file that must stay in the working directory: a folder outside it is
// refused at the open, and a folder swapped for a link out while the file is
// written is refused at the commit; nothing is left anywhere.
TEST_F(AtomicFileTest, FolderThatLeavesTheWorkingDirectory) {
    ScratchDir elsewhere;
    dir_.MakeDir("sub");
    const WorkingDirScope scope(dir_.path());
    const auto kIn = platform::HostFolderPlace::kInWorkingDir;
    platform::AtomicFile file;
    EXPECT_FALSE(file.Open((elsewhere / "out.csv").string(), 0666, kIn));
    EXPECT_TRUE(file.LeftWorkingDir());
    EXPECT_FALSE(file.Open("../out.csv", 0666, kIn));
    EXPECT_TRUE(file.LeftWorkingDir());

    ASSERT_TRUE(file.Open("sub/out.csv", 0666, kIn));
    EXPECT_FALSE(file.LeftWorkingDir());
    ASSERT_TRUE(file.Write("swapped", 7));
    fs::rename(dir_ / "sub", dir_ / "real");
    fs::create_directory_symlink(elsewhere.path(), dir_ / "sub");
    EXPECT_FALSE(file.Commit());
    EXPECT_TRUE(file.LeftWorkingDir());
    EXPECT_EQ(elsewhere.Count(), 0u);
    EXPECT_EQ(dir_.Count("real"), 0u);

    // A folder moved out of the working directory as a whole.
    ASSERT_TRUE(file.Open("real/out.csv", 0666, kIn));
    ASSERT_TRUE(file.Write("moved", 5));
    fs::rename(dir_ / "real", elsewhere / "real");
    EXPECT_FALSE(file.Commit());
    EXPECT_TRUE(file.LeftWorkingDir());
    EXPECT_EQ(elsewhere.List("real"), "");
}

TEST_F(AtomicFileTest, FullMediumIsReportedAndOldTargetKept) {
    // A file-size limit stands for a full disk: writes past it fail.
    const std::string target = Path("full.csv");
    dir_.Write("full.csv", "previous");
    ASSERT_TRUE(LimitFileSizes(100000));
    const std::string chunk(1000, 'y');
    bool all_written = true;
    {
        platform::AtomicFile file;
        ASSERT_TRUE(file.Open(target));
        for (int i = 0; i < 300; ++i) {
            all_written = file.Write(chunk.data(), chunk.size()) && all_written;
        }
        const bool committed = file.Commit();
        LiftFileSizeLimit();
        EXPECT_FALSE(all_written && committed);
        EXPECT_FALSE(committed);
        // The host's reason of the first failed write stands.
        EXPECT_NE(file.LastError().reason, platform::HostReason::kNone);
        EXPECT_FALSE(platform::HostErrorText(file.LastError()).empty());
    }
    EXPECT_EQ(dir_.Read("full.csv"), "previous");
    EXPECT_EQ(dir_.Count(), 1u);
}

}  // namespace
