// Runs at once in one site: one at a time holds the site, so the backups
// are restored by one run alone and no file is lost; a run that waits says
// so once, naming the run it waits for, and a killed run holds nobody up.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <latch>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/site_lock.h"
#include "tests/e2e/e2e_site.h"
#include "tests/support/traced_run.h"

namespace {

namespace fs = std::filesystem;

constexpr char kWaitEnd[] = "; waiting until it ends\n";
const std::string kWaitStart = std::string(kSiteLockFile) + ": held by another run";

std::string WaitLine(int holder) {
    return kWaitStart + " (process " + std::to_string(holder) + ")" + kWaitEnd;
}

// A site whose start has backups to restore, and what a run on it ends
// with.
struct SiteKind {
    const char* what;
    std::function<void(const ScratchDir&)> make;
    std::map<std::string, std::string> files;  // every file below FLASH afterwards
    std::vector<std::string> restores;         // the restore lines, one per backup
    int status;
    std::string closing;  // the lines after the restores
};

constexpr char kFlash[] = "DBdata/sflfs/FLASH/";

std::string RestoreLine(const std::string& name, bool present, size_t bytes) {
    const std::string file = kFlash + name;
    return file + (present ? ": replaced by its backup " : ": restored from its backup ") + file +
           ".ORG (" + std::to_string(bytes) + " bytes), left by an interrupted rewrite";
}

// 500 files, each with an older backup beside it, in five folders; no
// settings file (the start runs all the same).
SiteKind ManyBackups() {
    SiteKind kind{"500 files with their backups", nullptr, {}, {}, 65, kNoSettingsFile};
    std::vector<std::pair<std::string, std::string>> made;
    for (int i = 0; i < 500; ++i) {
        const std::string name = "part" + std::to_string(i % 5) + "/file" + std::to_string(i);
        const std::string backup = "the backup of file " + std::to_string(i);
        made.emplace_back(name, backup);
        kind.files[name] = backup;
        kind.restores.push_back(RestoreLine(name, true, backup.size()));
    }
    kind.make = [made](const ScratchDir& site) {
        for (const auto& [name, backup] : made) {
            site.Write(kFlash + name, "the newer " + name);
            site.Write(kFlash + name + ".ORG", backup);
        }
    };
    return kind;
}

// The point model's backup alone, on a copy site.
SiteKind ModelBackupAlone() {
    const std::string model = "an older model";
    SiteKind kind{"the model's backup alone",
                  [model](const ScratchDir& site) {
                      site.Write("DBdata/conv.conf", "0\n2 0 0 0 0 0 1\nsample.dat\n");
                      site.Write("DBdata/sample.dat", "sample");
                      site.Write(std::string(kFlash) + "ManagerData.mpd.gz.ORG", model);
                  },
                  {{"ManagerData.mpd.gz", model}},
                  {RestoreLine("ManagerData.mpd.gz", false, model.size())},
                  0,
                  SavedMessage("sample.dat")};
    return kind;
}

// Holds the site's lock from the test, as a run would, until released.
class HeldSite {
public:
    explicit HeldSite(const ScratchDir& site) : lock_(std::make_unique<platform::SiteLock>()) {
        taken_ = lock_->Take((site / kSiteLockFile).u16string()) == platform::SiteLockState::kHeld;
    }
    bool taken() const { return taken_; }
    void Release() { lock_.reset(); }

private:
    std::unique_ptr<platform::SiteLock> lock_;
    bool taken_ = false;
};

// Starts the runs together.  With the site held by the test, every run
// waits; the test lets go once each has said so, and they then take their
// turns among themselves.
std::vector<ProgramRun> RunAtOnce(const ScratchDir& site, int count, HeldSite* held) {
    std::vector<ProgramRun> runs(static_cast<size_t>(count));
    std::mutex mutex;
    std::condition_variable changed;
    int waiting = 0;
    std::latch start(count);
    std::vector<std::thread> threads;
    for (int i = 0; i < count; ++i) {
        threads.emplace_back([&, i] {
            RunOptions options;
            options.timeout_seconds = 30;
            if (held != nullptr) {
                options.signal_after = kWaitEnd;
                options.on_watched = [&] {
                    const std::lock_guard<std::mutex> guard(mutex);
                    ++waiting;
                    changed.notify_all();
                };
            }
            start.arrive_and_wait();
            runs[static_cast<size_t>(i)] = RunProgram(TABULON_BINARY, site.path(), options);
        });
    }
    if (held != nullptr) {
        std::unique_lock<std::mutex> guard(mutex);
        EXPECT_TRUE(
            changed.wait_for(guard, std::chrono::seconds(30), [&] { return waiting == count; }))
            << waiting << " of " << count << " runs said that they wait";
        guard.unlock();
        held->Release();
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    return runs;
}

// What one round must show, whoever came first: every file has its
// backup's bytes and no backup is left; one run said every restore, once
// each, and the others none; a run that says it waits names a process that
// held the site (the test, or another run of the round), and the run that
// restored waited only for the test.
void ExpectOneRestorer(const SiteKind& kind, const ScratchDir& site,
                       const std::vector<ProgramRun>& runs, bool held) {
    EXPECT_EQ(FilesBelow(site / "DBdata/sflfs/FLASH"), kind.files);
    std::set<int> pids;
    for (const ProgramRun& run : runs) {
        pids.insert(run.pid);
    }
    std::vector<std::string> expected = kind.restores;
    std::sort(expected.begin(), expected.end());
    int restorers = 0;
    for (const ProgramRun& run : runs) {
        SCOPED_TRACE(run.err.substr(0, 400));
        EXPECT_FALSE(run.timed_out);
        EXPECT_EQ(run.exit_status, kind.status);
        std::string err = run.err;
        int holder = 0;
        if (err.rfind(kWaitStart, 0) == 0) {
            const size_t end = err.find('\n');
            const std::string line = err.substr(0, end + 1);
            err.erase(0, end + 1);
            const size_t number = line.find("(process ");
            ASSERT_NE(number, std::string::npos) << line;
            holder = std::stoi(line.substr(number + 9));
            EXPECT_EQ(line, WaitLine(holder));
            EXPECT_TRUE(holder == ::getpid() || (pids.count(holder) != 0 && holder != run.pid))
                << line;
        }
        EXPECT_EQ(holder == ::getpid(), held) << "every run waits for the test that holds the site";
        ASSERT_GE(err.size(), kind.closing.size());
        EXPECT_EQ(err.substr(err.size() - kind.closing.size()), kind.closing);
        std::vector<std::string> said = Lines(err.substr(0, err.size() - kind.closing.size()));
        if (said.empty()) {
            continue;
        }
        ++restorers;
        EXPECT_TRUE(holder == 0 || holder == ::getpid())
            << "the run that restored waited for a run";
        std::sort(said.begin(), said.end());
        EXPECT_EQ(said, expected);
    }
    EXPECT_EQ(restorers, 1);
}

TEST(RunsAtOnceE2e, OneRunRestoresAndNoFileIsLost) {
    const struct {
        SiteKind kind;
        int runs;
        int rounds;
    } cases[] = {
        {ManyBackups(), 2, 12},
        {ManyBackups(), 4, 8},
        {ModelBackupAlone(), 2, 40},
        {ModelBackupAlone(), 4, 20},
    };
    for (const auto& c : cases) {
        for (int round = 0; round < c.rounds; ++round) {
            SCOPED_TRACE(std::string(c.kind.what) + ", " + std::to_string(c.runs) +
                         " runs, round " + std::to_string(round));
            ScratchDir site;
            c.kind.make(site);
            // Every other round the test holds the site first, so that each
            // run waits, whatever the machine's speed.
            const bool held = round % 2 == 1;
            std::unique_ptr<HeldSite> holder;
            if (held) {
                holder = std::make_unique<HeldSite>(site);
                ASSERT_TRUE(holder->taken());
            }
            const std::vector<ProgramRun> runs = RunAtOnce(site, c.runs, holder.get());
            ExpectOneRestorer(c.kind, site, runs, held);
            if (HasFailure()) {
                return;
            }
        }
    }
}

// A cancel while the run waits ends it by the signal, as any cancel, with
// nothing changed: the backups stay, no line but the wait's is said.
TEST(RunsAtOnceE2e, ASignalWhileItWaitsCancelsIt) {
    const SiteKind kind = ModelBackupAlone();
    for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal_number);
        ScratchDir site;
        kind.make(site);
        const std::map<std::string, std::string> before = FilesBelow(site.path());
        // (Read before the test holds the site: a read of the lock file by
        // the holder's process would take its name off the lock.)
        HeldSite held(site);
        ASSERT_TRUE(held.taken());
        RunOptions options;
        options.signal = signal_number;
        options.signal_after = kWaitEnd;
        const ProgramRun run = RunProgram(TABULON_BINARY, site.path(), options);
        EXPECT_FALSE(run.timed_out);
        EXPECT_EQ(run.term_signal, signal_number);
        EXPECT_EQ(run.err, WaitLine(::getpid()));
        EXPECT_EQ(run.out, "");
        std::map<std::string, std::string> after = FilesBelow(site.path());
        EXPECT_EQ(after.erase(kSiteLockFile), 1u);
        EXPECT_EQ(after, before);
    }
}

// A holder that does not name itself (another program's flock) is not
// named: the line says only that the site is held.
TEST(RunsAtOnceE2e, AHolderThatDoesNotNameItselfIsNotNamed) {
    ScratchDir site;
    site.MakeDir("DBdata");
    const int fd = ::open((site / kSiteLockFile).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    RunOptions options;
    options.signal = SIGTERM;
    options.signal_after = kWaitEnd;
    const ProgramRun run = RunProgram(TABULON_BINARY, site.path(), options);
    ::close(fd);
    EXPECT_EQ(run.term_signal, SIGTERM);
    EXPECT_EQ(run.err, kWaitStart + kWaitEnd);
}

// A run killed while it holds the site (held by the test just after its
// lock, at its first read of the settings file) holds nobody up: the run
// that waits for it goes on as soon as it is gone, and restores what the
// killed run had not reached.  A run after both does not wait at all.
TEST(RunsAtOnceE2e, AKilledRunLeavesNoLockBehind) {
    if (!TracingAvailable()) {
        GTEST_SKIP() << "no tracing on this host";
    }
    const SiteKind kind = ModelBackupAlone();
    ScratchDir site;
    kind.make(site);
    ProgramRun second;
    int first_pid = 0;
    const TracedRun first = RunHeldAtSystemCall(
        TABULON_BINARY, site.path(), SYS_read,
        [&](int process) {
            first_pid = process;
            RunOptions options;
            options.timeout_seconds = 30;
            options.signal_after = kWaitEnd;
            options.on_watched = [process] { ::kill(process, SIGKILL); };
            second = RunProgram(TABULON_BINARY, site.path(), options);
        },
        60, "DBdata/conv.conf");
    ASSERT_TRUE(first.held);
    EXPECT_EQ(first.term_signal, SIGKILL);
    EXPECT_EQ(first.err, "");
    EXPECT_FALSE(second.timed_out);
    EXPECT_EQ(second.exit_status, 0);
    EXPECT_EQ(second.err, WaitLine(first_pid) + kind.restores.front() + "\n" + kind.closing);
    EXPECT_EQ(FilesBelow(site / "DBdata/sflfs/FLASH"), kind.files);
    const ProgramRun third = RunProgram(TABULON_BINARY, site.path());
    EXPECT_EQ(third.exit_status, 0);
    EXPECT_EQ(third.err, kind.closing);
}

}  // namespace
