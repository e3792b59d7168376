// What the start does to the working directory before the export runs.
#include <fcntl.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/e2e_site.h"

namespace {

namespace fs = std::filesystem;

class StartupE2e : public E2eSite {};

void WriteFile(const fs::path& at, const std::string& bytes) {
    std::ofstream(at, std::ios::binary) << bytes;
}

TEST_F(StartupE2e, InterruptedRewritesAreRestored) {
    // A rewrite that stopped half-way left the previous content under ".ORG".
    site_.Write("DBdata/sflfs/FLASH/KroAuth.dat.gz", "half-written");
    site_.Write("DBdata/sflfs/FLASH/KroAuth.dat.gz.ORG", "previous content");
    site_.Write("DBdata/sflfs/FLASH/Mail.dat.gz.ORG", "only the backup");
    const ProgramRun run = Run();  // no settings file: the start runs all the same
    EXPECT_EQ(run.exit_status, 65);
    // The refused run says what the restores changed, then its cause.
    EXPECT_EQ(run.err,
              "DBdata/sflfs/FLASH/KroAuth.dat.gz: replaced by its backup "
              "DBdata/sflfs/FLASH/KroAuth.dat.gz.ORG (16 bytes), left by an interrupted rewrite\n"
              "DBdata/sflfs/FLASH/Mail.dat.gz: restored from its backup "
              "DBdata/sflfs/FLASH/Mail.dat.gz.ORG (15 bytes), left by an interrupted rewrite\n" +
                  kNoSettingsFile);
    EXPECT_EQ(site_.List("DBdata/sflfs/FLASH"), "KroAuth.dat.gz Mail.dat.gz");
    EXPECT_EQ(site_.Read("DBdata/sflfs/FLASH/KroAuth.dat.gz"), "previous content");
    EXPECT_EQ(site_.Read("DBdata/sflfs/FLASH/Mail.dat.gz"), "only the backup");
}

constexpr char kModel[] = "DBdata/sflfs/FLASH/ManagerData.mpd.gz";
const std::string kModelBackup = std::string(kModel) + ".ORG";
// A copy that is saved: what the start did is said before the message.
const std::string kCopyConf = "0\n2 0 0 0 0 0 1\nsample.dat\n";

// Only a regular file that is no link is a backup.  Anything else of a
// backup's name stays where it is, the file stays as it was, nothing is said
// of a restore, and what a link leads to is neither moved nor changed.
TEST_F(StartupE2e, OnlyARegularFileIsABackup) {
    ScratchDir outside;
    outside.Write("model", "a file of the user's, elsewhere");
    outside.MakeDir("folder");
    const std::string restored_line = std::string(kModel) + ": replaced by its backup " +
                                      kModelBackup +
                                      " (14 bytes), left by an interrupted rewrite\n";
    const struct {
        const char* what;
        std::function<void(const fs::path&)> make;  // the entry of the backup's name
        bool restored;
        fs::file_type stays;  // what has the backup's name afterwards
    } cases[] = {
        {"a regular file", [](const fs::path& at) { WriteFile(at, "an older model"); }, true,
         fs::file_type::not_found},
        {"a link to a regular file",
         [&outside](const fs::path& at) { fs::create_symlink(outside / "model", at); }, false,
         fs::file_type::symlink},
        {"a link to a folder",
         [&outside](const fs::path& at) { fs::create_directory_symlink(outside / "folder", at); },
         false, fs::file_type::symlink},
        {"a link that leads nowhere",
         [&outside](const fs::path& at) { fs::create_symlink(outside / "missing", at); }, false,
         fs::file_type::symlink},
        {"a folder",
         [](const fs::path& at) {
             fs::create_directory(at);
             WriteFile(at / "inside", "kept");
         },
         false, fs::file_type::directory},
        {"a pipe", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, false,
         fs::file_type::fifo},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir site;
        site.Write("DBdata/conv.conf", kCopyConf);
        site.Write("DBdata/sample.dat", "sample");
        site.Write(kModel, "the real model");
        c.make(site / kModelBackup);
        RunOptions options;
        options.timeout_seconds = 15;  // a pipe must not hold the start
        const ProgramRun run = RunProgram(TABULON_BINARY, site.path(), options);
        EXPECT_EQ(run.exit_status, 0);
        EXPECT_EQ(fs::symlink_status(site / kModelBackup).type(), c.stays);
        EXPECT_EQ(site.Read(kModel), c.restored ? "an older model" : "the real model");
        EXPECT_EQ(run.err.find(restored_line) != std::string::npos, c.restored) << run.err;
        if (!c.restored) {
            EXPECT_EQ(run.err.find("backup"), std::string::npos) << run.err;
        }
        if (c.stays == fs::file_type::directory) {
            EXPECT_EQ(site.Read(kModelBackup + "/inside"), "kept");
        }
        EXPECT_EQ(outside.List(), "folder model");
        EXPECT_EQ(outside.Read("model"), "a file of the user's, elsewhere");
    }
}

// Exchanges two names of one folder (a folder and a link) again and again,
// from the first exchange, made before Start returns, until it is stopped.
class NameSwapper {
public:
    NameSwapper(fs::path a, fs::path b) : a_(std::move(a)), b_(std::move(b)) {}
    ~NameSwapper() { Stop(); }
    NameSwapper(const NameSwapper&) = delete;
    NameSwapper& operator=(const NameSwapper&) = delete;

    // False when the host cannot exchange the two names.
    bool Start() {
        if (!Exchange()) {
            return false;
        }
        swaps_ = 1;
        stop_ = false;
        thread_ = std::thread([this] {
            while (!stop_.load(std::memory_order_relaxed)) {
                if (Exchange()) {
                    ++swaps_;
                }
            }
        });
        return true;
    }
    // Stops, with the names back as they were before Start.
    void Stop() {
        if (!thread_.joinable()) {
            return;
        }
        stop_ = true;
        thread_.join();
        if (swaps_ % 2 != 0 && Exchange()) {
            ++swaps_;
        }
    }
    long swaps() const { return swaps_; }

private:
    bool Exchange() {
        return ::renameat2(AT_FDCWD, a_.c_str(), AT_FDCWD, b_.c_str(), RENAME_EXCHANGE) == 0;
    }

    fs::path a_, b_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<long> swaps_{0};
};

// Every file below the folder with its bytes ("->" and the target for a
// link).
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        if (entry.is_symlink()) {
            files[name] = "-> " + fs::read_symlink(entry.path()).string();
        } else if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            files[name] = std::string(std::istreambuf_iterator<char>(in), {});
        } else {
            files[name] = "(folder)";
        }
    }
    return files;
}

// While the start restores its backups, a folder on the way is swapped, again
// and again, with a link to a folder elsewhere that holds the same names.
// However the steps fall, the walk never acts there: every file outside
// stays as it was, and in the site each file is either restored or left
// with its backup, never lost.
TEST_F(StartupE2e, BackupWalkStaysInTheSiteWhileAFolderIsSwappedForALink) {
    constexpr int kRuns = 8;
    constexpr int kBackups = 250;
    ScratchDir outside;
    auto fill = [](const ScratchDir& dir, const std::string& folder, const std::string& tag) {
        for (int i = 0; i < kBackups; ++i) {
            const std::string name = folder + "/f" + std::to_string(i);
            dir.Write(name + (i % 5 == 0 ? "/deep" : ""), tag + " new " + std::to_string(i));
            dir.Write(name + (i % 5 == 0 ? "/deep" : "") + ".ORG",
                      tag + " backup " + std::to_string(i));
        }
    };
    fill(outside, "sub", "outside");
    const std::map<std::string, std::string> before = Snapshot(outside.path());
    long swaps = 0;
    for (int run_index = 0; run_index < kRuns; ++run_index) {
        SCOPED_TRACE(run_index);
        ScratchDir site;
        fill(site, "DBdata/sflfs/FLASH/sub", "site");
        fs::create_directory_symlink(outside / "sub", site / "DBdata/sflfs/FLASH/sub_link");
        NameSwapper swapper(site / "DBdata/sflfs/FLASH/sub", site / "DBdata/sflfs/FLASH/sub_link");
        if (!swapper.Start()) {
            GTEST_SKIP() << "the file system here cannot exchange two names";
        }
        const ProgramRun run = RunProgram(TABULON_BINARY, site.path());
        swapper.Stop();
        swaps += swapper.swaps();
        EXPECT_FALSE(run.timed_out);
        EXPECT_EQ(run.exit_status, 65);  // no settings file: the start ran all the same
        ASSERT_EQ(Snapshot(outside.path()), before);
        ASSERT_TRUE(fs::is_symlink(site / "DBdata/sflfs/FLASH/sub_link"));
        for (int i = 0; i < kBackups; ++i) {
            const std::string file = site.path().string() + "/DBdata/sflfs/FLASH/sub/f" +
                                     std::to_string(i) + (i % 5 == 0 ? "/deep" : "");
            const std::string backup = "site backup " + std::to_string(i);
            std::ifstream in(file, std::ios::binary);
            const std::string now(std::istreambuf_iterator<char>(in), {});
            if (fs::exists(file + ".ORG")) {
                EXPECT_EQ(now, "site new " + std::to_string(i)) << file;
            } else {
                EXPECT_EQ(now, backup) << file;
            }
        }
    }
    EXPECT_GE(swaps, 2 * kRuns);
}

// A base that is a link to a folder outside the working directory (DBdata
// or DBdata/sflfs itself): the site is read as ever, but the start restores
// no backup there; it names each one it left, and nothing outside changes.
TEST_F(StartupE2e, NoBackupIsRestoredWhereTheBaseLeadsOutside) {
    const struct {
        const char* link;    // the name in the site that is a link
        const char* inside;  // what it leads to, in the folder outside
    } cases[] = {
        {"DBdata/sflfs", "sflfs"},
        {"DBdata", "DBdata"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        ScratchDir site;
        ScratchDir outside;
        const std::string base = std::string(c.inside) == "DBdata" ? "DBdata/sflfs" : "sflfs";
        outside.Write(base + "/FLASH/ManagerData.mpd.gz", "the model");
        outside.Write(base + "/FLASH/ManagerData.mpd.gz.ORG", "an older model");
        outside.Write(base + "/FLASH/Mail.dat.gz.ORG", "only the backup");
        outside.Write(base + "/sysConfig.xml", "kept");
        outside.Write(base + "/sysConfig.xml.ORG", "");
        fs::create_directories((site / c.link).parent_path());
        fs::create_directory_symlink(outside / c.inside, site / c.link);
        const std::map<std::string, std::string> before = Snapshot(outside.path());
        const ProgramRun run = RunProgram(TABULON_BINARY, site.path());
        EXPECT_EQ(run.exit_status, 65);  // no settings file: the start ran all the same
        EXPECT_EQ(Snapshot(outside.path()), before);
        // The lines come in the order of the folder's listing.
        const std::vector<std::string> said = Lines(run.err);
        const std::multiset<std::string> lines(said.begin(), said.end());
        const std::string why = ": left as it is; DBdata/sflfs leads outside the working directory";
        EXPECT_EQ(lines, (std::multiset<std::string>{
                             "DBdata/sflfs/FLASH/ManagerData.mpd.gz.ORG" + why,
                             "DBdata/sflfs/FLASH/Mail.dat.gz.ORG" + why,
                             "DBdata/sflfs/sysConfig.xml.ORG" + why,
                             "DBdata/conv.conf: no such file", "Error: Invalid data"}))
            << run.err;
        EXPECT_EQ(run.err.substr(run.err.size() - kNoSettingsFile.size()), kNoSettingsFile);
    }
}

}  // namespace
