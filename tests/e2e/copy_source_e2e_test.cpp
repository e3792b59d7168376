// The copy takes its source as it was opened, and its mode: a source that
// changes while it is copied is refused and leaves no file, a new copy gets
// the source's permission bits less the umask, and a file replaced keeps of
// its own mode only what the source has.
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tests/e2e/e2e_site.h"
#include "tests/support/change_time.h"
#include "tests/support/traced_run.h"

namespace {

namespace fs = std::filesystem;

class CopySourceE2e : public E2eSite {};

constexpr char kChanged[] = "DBdata/sample.dat: changed while it was copied";

std::string CopyConf(const std::string& name) {
    return "0\n2 0 0 0 0 0 1\n" + name + "\n";
}

void Append(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::app) << bytes;
}

// Rewrites the first bytes in place: the same size, a new time.
void Overwrite(const fs::path& file, const std::string& bytes) {
    std::fstream(file, std::ios::binary | std::ios::in | std::ios::out) << bytes;
}

mode_t Umask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

fs::perms ModeOf(const fs::path& file) {
    return fs::status(file).permissions() & fs::perms::all;
}

// Changed once the copy has opened its source and taken its size (held at
// its first kernel copy call, before a byte is copied): refused, whatever
// the change (also one that puts the old modification time back), no file
// is written and an old target stays as it was.
TEST_F(CopySourceE2e, SourceChangedWhileCopiedIsRefused) {
    if (!TracingAvailable()) {
        GTEST_SKIP() << "no system-call tracing on this host";
    }
    const struct {
        const char* what;
        std::function<void(const fs::path&)> change;
    } cases[] = {
        {"cut short", [](const fs::path& f) { fs::resize_file(f, 1000); }},
        {"cut to nothing", [](const fs::path& f) { fs::resize_file(f, 0); }},
        {"grown", [](const fs::path& f) { Append(f, "more bytes at the end"); }},
        {"rewritten in place", [](const fs::path& f) { Overwrite(f, "new start"); }},
        {"rewritten with its old time put back",
         [](const fs::path& f) {
             const fs::file_time_type time = fs::last_write_time(f);
             Overwrite(f, "new start");
             fs::last_write_time(f, time);
         }},
    };
    for (const auto& c : cases) {
        for (const bool with_target : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (with_target ? ", over an old target" : ""));
            site_.Write("DBdata/sample.dat", std::string(1 << 20, 'o'));
            // A time well before the run, so that a rewrite gives a new one
            // on any clock.
            fs::last_write_time(
                site_ / "DBdata/sample.dat",
                fs::last_write_time(site_ / "DBdata/sample.dat") - std::chrono::hours(1));
            fs::remove(site_ / "sample.dat");
            if (with_target) {
                site_.Write("sample.dat", "the old target");
            }
            // So that the change made at the hold gets a change time of its own.
            ASSERT_TRUE(WaitUntilChangeTimeMovesOn(site_ / "DBdata/sample.dat"));
            Conf(CopyConf("sample.dat"));
            const TracedRun run =
                RunHeldAtSystemCall(TABULON_BINARY, site_.path(), SYS_copy_file_range,
                                    [&](int) { c.change(site_ / "DBdata/sample.dat"); });
            ASSERT_FALSE(run.timed_out);
            ASSERT_TRUE(run.held) << "the copy made no kernel copy call";
            EXPECT_EQ(run.exit_status, 65);
            EXPECT_EQ(run.err, Refused(kChanged, kInvalidData));
            if (with_target) {
                EXPECT_EQ(site_.Read("sample.dat"), "the old target");
            }
            EXPECT_EQ(site_.List(), with_target ? "DBdata sample.dat" : "DBdata");
        }
    }
}

// Cut the moment the copy opens it, with no hold: the copy is refused with
// no file, or it is the whole of one version (the cut came before the copy
// took the size, or after its last byte).  Nothing between is ever saved.
TEST_F(CopySourceE2e, SourceCutAsItIsOpenedIsNeverSavedTorn) {
    constexpr uintmax_t kSize = uintmax_t{64} << 20;
    constexpr uintmax_t kCut = 4096;
    for (const bool with_target : {false, true}) {
        SCOPED_TRACE(with_target ? "over an old target" : "a new target");
        // Sparse but for its ends, so that each version is known by its size
        // and its ends.
        site_.Write("DBdata/sample.dat", "first bytes");
        fs::resize_file(site_ / "DBdata/sample.dat", kSize - 10);
        Append(site_ / "DBdata/sample.dat", "last bytes");
        if (with_target) {
            site_.Write("sample.dat", "the old target");
        }
        Conf(CopyConf("sample.dat"));
        RunOptions options;
        options.signal_on_open_of = "DBdata/sample.dat";
        options.on_watched = [&] { fs::resize_file(site_ / "DBdata/sample.dat", kCut); };
        const ProgramRun run = Run(options);
        if (run.exit_status == 65) {
            EXPECT_EQ(run.err, Refused(kChanged, kInvalidData));
            EXPECT_EQ(site_.List(), with_target ? "DBdata sample.dat" : "DBdata");
            if (with_target) {
                EXPECT_EQ(site_.Read("sample.dat"), "the old target");
            }
        } else {
            ASSERT_EQ(run.exit_status, 0) << run.err;
            EXPECT_EQ(run.err, SavedMessage("sample.dat"));
            EXPECT_EQ(site_.List(), "DBdata sample.dat");
            const uintmax_t size = fs::file_size(site_ / "sample.dat");
            ASSERT_TRUE(size == kSize || size == kCut) << "a torn copy of " << size << " bytes";
            const std::string copy = site_.Read("sample.dat");
            EXPECT_EQ(copy.substr(0, 11), "first bytes");
            EXPECT_EQ(copy.find_first_not_of('\0', 11),
                      size == kSize ? kSize - 10 : std::string::npos);
        }
        fs::remove(site_ / "sample.dat");
    }
}

// A new copy has its source's permission bits less the umask, also when the
// source is reached through a link; a target that is there keeps of its own
// mode only what the source has: a target planted open to everyone beside a
// private source (or a link to one) gives the copy no more than the source.
TEST_F(CopySourceE2e, CopiesKeepTheSourceMode) {
    const mode_t mask = Umask();
    ScratchDir elsewhere;
    elsewhere.Write("secret.dat", "the user's own");
    fs::permissions(elsewhere / "secret.dat", fs::perms(0600));
    fs::create_symlink(elsewhere / "secret.dat", site_ / "DBdata/linked.dat");
    const struct {
        const char* name;
        unsigned source;  // 0: the link's
        unsigned target;  // the mode of a target that is there, 0: none
        unsigned expected;
    } cases[] = {
        {"sample.dat", 0600, 0, 0600},
        {"sample.dat", 0640, 0, 0640 & ~mask},
        {"sample.dat", 0755, 0, 0755 & ~mask},
        {"sample.dat", 0444, 0, 0444},
        {"linked.dat", 0, 0, 0600},
        {"sample.dat", 0600, 0640, 0600},
        {"sample.dat", 0644, 0600, 0600},
        {"sample.dat", 0600, 0666, 0600},
        {"linked.dat", 0, 0666, 0600},
        {"sample.dat", 0640, 0604, 0600},
        {"sample.dat", 0444, 0666, 0444},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.source) + " over " +
                     std::to_string(c.target));
        if (c.source != 0) {
            site_.Write(std::string("DBdata/") + c.name, "copied");
            fs::permissions(site_ / (std::string("DBdata/") + c.name), fs::perms(c.source));
        }
        if (c.target != 0) {
            site_.Write(c.name, "the old target");
            fs::permissions(site_ / c.name, fs::perms(c.target));
        }
        Conf(CopyConf(c.name));
        const ProgramRun run = Run();
        EXPECT_EQ(run.exit_status, 0) << run.err;
        EXPECT_EQ(site_.Read(c.name), c.source != 0 ? "copied" : "the user's own");
        EXPECT_EQ(ModeOf(site_ / c.name), fs::perms(c.expected));
        EXPECT_EQ(ModeOf(elsewhere / "secret.dat"), fs::perms(0600));
        fs::remove(site_ / c.name);
        if (c.source != 0) {
            fs::permissions(site_ / (std::string("DBdata/") + c.name), fs::perms(0600));
        }
    }
}

}  // namespace
