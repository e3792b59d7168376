// What the program writes, and only there: the copy's target folder held
// through the copy, the temporary files that killed runs left removed at the
// start, and names that mean something else to a host refused.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/e2e/e2e_site.h"
#include "tests/e2e/history_e2e_site.h"
#include "tests/support/traced_run.h"

namespace {

namespace fs = std::filesystem;

class OutputFilesE2e : public E2eSite {};

// A process id that no process has: above every Linux pid range.
constexpr char kDeadPid[] = "2147483645";

// True when the folder's file system makes files without a name.
bool HoldsNamelessFiles(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

std::string CopyConf(const std::string& name) {
    return "0\n2 0 0 0 0 0 1\n" + name + "\n";
}

// The target's folder is swapped for a link out of the working directory
// while the copy runs (held at the copy's first kernel call, its temporary
// file made): the copy is refused as such a link is at the start, nothing
// is written outside, and the folder it held gets nothing either.
TEST_F(OutputFilesE2e, TargetFolderSwappedForALinkOutDuringTheCopy) {
    if (!TracingAvailable()) {
        GTEST_SKIP() << "no system-call tracing on this host";
    }
    ScratchDir elsewhere;
    elsewhere.Write("kept.txt", "outside the working directory");
    site_.Write("DBdata/sub/x.dat", std::string(1 << 20, 'c'));
    site_.MakeDir("sub");
    Conf(CopyConf("sub\\x.dat"));
    const TracedRun run =
        RunHeldAtSystemCall(TABULON_BINARY, site_.path(), SYS_copy_file_range, [&](int) {
            fs::rename(site_ / "sub", site_ / "real");
            fs::create_directory_symlink(elsewhere.path(), site_ / "sub");
        });
    ASSERT_FALSE(run.timed_out);
    ASSERT_TRUE(run.held) << "the copy made no kernel copy call";
    EXPECT_EQ(run.exit_status, 65);
    EXPECT_EQ(run.err, Refused("sub/x.dat: a folder on the way is a link that leads out of the "
                               "working directory",
                               kInvalidData));
    EXPECT_EQ(elsewhere.List(), "kept.txt") << "nothing written outside";
    EXPECT_EQ(site_.List("real"), "");
    EXPECT_EQ(site_.List(), "DBdata real sub");
}

// The start removes the temporary files of processes that no longer run
// from the folders the run writes (the working directory and the copy's
// target folder), before it writes: only those made for the program's own
// targets (the exports' files, the copy's target).  A running process's,
// another program's of the same form, other names, and other folders'
// stay.
TEST_F(OutputFilesE2e, StaleTemporaryFilesGoAtTheStart) {
    const std::string dead = std::string(".") + kDeadPid + ".0.0a1b2c3d.tmp";
    const std::string live = "." + std::to_string(::getpid()) + ".3.deadbeef.tmp";
    // Another program's files of the same form, in both folders, and one
    // of the copy's target's name in a folder that is not its own.
    const std::string strangers[] = {
        std::string(".thesis.docx.") + kDeadPid + ".0.0000abcd.tmp",
        std::string(".My.Data.") + kDeadPid + ".5.deadbeef.tmp",
    };
    site_.Write("DBdata/sub/x.dat", "copied");
    site_.Write(".History_01112026-30112026.csv" + dead, "left by a killed export");
    site_.Write(".MngPointData_01112026-30112026.csv" + dead, "left by a killed export");
    site_.Write("sub/.x.dat" + dead, "left by a killed copy");
    site_.Write(".x.dat" + live, "being written");
    site_.Write(".x.dat" + dead, "not the copy's target's folder");
    site_.Write("notes" + dead, "not one of ours");
    site_.Write("DBdata/.x.dat" + dead, "not a folder the run writes");
    for (const std::string& name : strangers) {
        site_.Write(name, "another program's");
        site_.Write("sub/" + name, "another program's");
    }
    Conf(CopyConf("sub\\x.dat"));
    const ProgramRun run = Run();
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.err, SavedMessage("sub\\x.dat"));
    EXPECT_EQ(site_.Count(), 7u) << site_.List();  // these five, DBdata and sub
    for (const std::string& name :
         {strangers[0], strangers[1], ".x.dat" + live, ".x.dat" + dead, "notes" + dead}) {
        EXPECT_TRUE(site_.Exists(name)) << name;
    }
    EXPECT_EQ(site_.List("sub"), strangers[1] + " " + strangers[0] + " x.dat");
    EXPECT_TRUE(site_.Exists("DBdata/.x.dat" + dead));

    // An unusable settings file: the working directory is cleaned all the same.
    site_.Write(".History_01112026-30112026.csv" + dead, "left by a killed export");
    Conf("not a settings file\n");
    EXPECT_EQ(Run().exit_status, 65);
    EXPECT_FALSE(site_.Exists(".History_01112026-30112026.csv" + dead));
}

// A dead process's temporary name on a link or a pipe is not one of ours:
// the start removes neither, nor what the link leads to outside the working
// directory, and the run goes on as usual.
TEST_F(OutputFilesE2e, StaleNamesOnLinksAndPipesStay) {
    const std::string dead = std::string(".") + kDeadPid + ".0.0a1b2c3d.tmp";
    const std::string link = ".History_01112026-30112026.csv" + dead;
    const std::string pipe = ".MngPointData_01112026-30112026.csv" + dead;
    const std::string stale = ".x.dat" + dead;
    ScratchDir elsewhere;
    elsewhere.Write("mine.txt", "a user's own file");
    fs::create_symlink(elsewhere / "mine.txt", site_ / link);
    ASSERT_EQ(::mkfifo((site_ / pipe).c_str(), 0600), 0);
    site_.Write(stale, "left by a killed copy");
    site_.Write("DBdata/x.dat", "copied");
    Conf(CopyConf("x.dat"));
    const ProgramRun run = Run();
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.err, SavedMessage("x.dat"));
    EXPECT_EQ(site_.List(), link + " " + pipe + " DBdata x.dat");
    EXPECT_TRUE(fs::is_symlink(site_ / link));
    EXPECT_EQ(site_.Read(link), "a user's own file");
    EXPECT_TRUE(fs::is_fifo(site_ / pipe));
    EXPECT_EQ(elsewhere.List(), "mine.txt");
    EXPECT_EQ(elsewhere.Read("mine.txt"), "a user's own file");
}

// The only moment a run leaves a temporary file on a file system that holds
// files without a name: killed between the naming of the finished file and
// its rename over an existing target.  The next start removes it.  A new
// target takes its name at once, with no rename at all.
TEST_F(OutputFilesE2e, KilledJustBeforeTheRenameTheNextStartCleansUp) {
    if (!TracingAvailable()) {
        GTEST_SKIP() << "no system-call tracing on this host";
    }
    site_.Write("DBdata/x.dat", "new");
    Conf(CopyConf("x.dat"));
    TracedRun run = RunHeldAtSystemCall(TABULON_BINARY, site_.path(), SYS_renameat, [](int) {});
    if (HoldsNamelessFiles(site_.path())) {
        EXPECT_FALSE(run.held) << "a new target was renamed into place";
    }
    EXPECT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(site_.List(), "DBdata x.dat");

    site_.Write("x.dat", "old");
    std::string left;
    std::string temp;
    run = RunHeldAtSystemCall(TABULON_BINARY, site_.path(), SYS_renameat, [&](int process) {
        left = site_.List();
        temp = ".x.dat." + std::to_string(process) + ".";
        ::kill(process, SIGKILL);
    });
    ASSERT_TRUE(run.held);
    EXPECT_EQ(run.term_signal, SIGKILL);
    EXPECT_EQ(site_.List(), left);
    EXPECT_EQ(left.rfind(temp, 0), 0u) << left;  // listed first: it starts with a dot
    EXPECT_EQ(site_.Count(), 3u) << left;
    EXPECT_EQ(site_.Read("x.dat"), "old");

    const ProgramRun next = Run();
    EXPECT_EQ(next.exit_status, 0);
    EXPECT_EQ(site_.List(), "DBdata x.dat");
    EXPECT_EQ(site_.Read("x.dat"), "new");
}

// Every file the program writes, the copy as the exports, is pushed to the
// medium before it takes its name: held at the run's first sync, the file
// synced is the program's own file in the working directory, and the
// target is not there yet, or is still the older file; the run then saves.
TEST_F(OutputFilesE2e, EveryFileIsSyncedBeforeItTakesItsName) {
    if (!TracingAvailable()) {
        GTEST_SKIP() << "no system-call tracing on this host";
    }
    site_.Write("DBdata/x.dat", "copied");
    site_.Write("DBdata/dump.txt", DumpRecord().Line());
    const struct {
        const char* what;
        std::string conf;
        const char* target;
        bool over_an_older_file;
    } cases[] = {
        {"a new copy", CopyConf("x.dat"), "x.dat", false},
        {"a copy over an older file", CopyConf("x.dat"), "x.dat", true},
        {"a new export", HistoryConf().Text(), kHistoryFile, false},
        {"an export over an older file", HistoryConf().Text(), kHistoryFile, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.over_an_older_file) {
            site_.Write(c.target, "the older file");
        }
        Conf(c.conf);
        std::string at_sync;
        const TracedRun run = RunHeldAtSystemCall(
            TABULON_BINARY, site_.path(), SYS_fsync,
            [&](int) { at_sync = site_.Exists(c.target) ? site_.Read(c.target) : "(none)"; });
        ASSERT_FALSE(run.timed_out);
        ASSERT_TRUE(run.held) << "nothing was synced";
        EXPECT_EQ(fs::path(run.held_file).parent_path(), site_.path()) << run.held_file;
        EXPECT_NE(fs::path(run.held_file).filename(), c.target);
        EXPECT_EQ(at_sync, c.over_an_older_file ? "the older file" : "(none)");
        EXPECT_EQ(run.exit_status, 0) << run.err;
        EXPECT_NE(site_.Read(c.target), "the older file");
        EXPECT_EQ(site_.List(), std::string("DBdata ") + c.target);
        fs::remove(site_ / c.target);
    }
}

// An export that replaces a file keeps that file's mode, as an editor's
// save does; a new one is made 0666 less the umask.
TEST_F(OutputFilesE2e, AReplacedExportKeepsItsMode) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    site_.Write("DBdata/dump.txt", DumpRecord().Line());
    Conf(HistoryConf().Text());
    const struct {
        unsigned before;  // 0: no file there
        unsigned after;
    } cases[] = {{0, 0666 & ~mask}, {0600, 0600}, {0640, 0640}, {0444, 0444}};
    for (const auto& [before, after] : cases) {
        SCOPED_TRACE(before);
        if (before != 0) {
            site_.Write(kHistoryFile, "an older export");
            fs::permissions(site_ / kHistoryFile, fs::perms(before));
        }
        const ProgramRun run = Run();
        EXPECT_EQ(run.exit_status, 0) << run.err;
        EXPECT_EQ(site_.Read(kHistoryFile).rfind(kHistoryHeader, 0), 0u);
        EXPECT_EQ(fs::status(site_ / kHistoryFile).permissions() & fs::perms::all,
                  fs::perms(after));
        EXPECT_EQ(site_.List(), std::string("DBdata ") + kHistoryFile);
        fs::remove(site_ / kHistoryFile);
    }
}

// Names with a drive prefix, a stream or a device name in them, or a
// component that ends in a dot or a blank (Windows strips it), are refused
// on this host as on Windows, even where a file of that name exists here.
TEST_F(OutputFilesE2e, NamesThatMeanOtherFilesOnWindowsAreRefused) {
    constexpr char kColon[] = "a name must not hold a \":\"";
    constexpr char kDevice[] = "a name must not have a Windows device name as a component";
    constexpr char kEnd[] = "a name must not have a component that ends in a dot or a blank";
    const struct {
        const char* name;
        const char* rule;
    } cases[] = {{"C:x.dat", kColon},  {"x.dat:stream", kColon}, {"NUL.txt", kDevice},
                 {"sub/aux", kDevice}, {"com1", kDevice},        {"con .x", kDevice},
                 {"x.dat.", kEnd},     {"x.dat ", kEnd},         {"sub. /x.dat", kEnd},
                 {"x.dat/.", kEnd}};
    for (const auto& [name, rule] : cases) {
        SCOPED_TRACE(name);
        // "x.dat/." names the file "x.dat" on Windows.
        std::string file = name;
        if (file.ends_with("/.")) {
            file.resize(file.size() - 2);
        }
        site_.Write("DBdata/" + file, "a file here");
        std::string conf_name = name;
        Conf(CopyConf(conf_name));
        const ProgramRun run = Run();
        EXPECT_EQ(run.exit_status, 65);
        EXPECT_EQ(run.err,
                  Refused(std::string("DBdata/conv.conf:3: ") + rule + " (\"" + name + "\")",
                          kInvalidData));
        EXPECT_EQ(site_.List(), "DBdata");
    }
}

}  // namespace
