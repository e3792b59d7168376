// The progress line on a terminal, and cancel by signal.
#include <signal.h>

#include <chrono>
#include <cstdint>
#include <filesystem>

#include "tests/e2e/history_e2e_site.h"
#include "tests/e2e/manager_data_lines.h"

namespace {

class ConsoleE2e : public E2eSite {};

TEST_F(ConsoleE2e, ProgressLineOnATerminal) {
    site_.Write("DBdata/f.bin", "x");
    Conf("0\n2 0 0 0 0 0 1\nf.bin\n");
    RunOptions options;
    options.stderr_terminal = true;
    using Clock = std::chrono::steady_clock;
    // An older copy in the target's place, so the new one is put there by a
    // rename the run can watch.
    site_.Write("f.bin", "an older copy");
    Clock::time_point in_place;
    options.signal_on_rename_to = "f.bin";
    options.on_watched = [&in_place] { in_place = Clock::now(); };
    const Clock::time_point started = Clock::now();
    const ProgramRun run = Run(options);
    const Clock::time_point ended = Clock::now();
    const double held = std::chrono::duration<double>(ended - in_place).count();
    const double ran = std::chrono::duration<double>(ended - started).count();
    EXPECT_EQ(run.exit_status, 0);
    const std::string start = "\rTabulon  Now Saving.  [                    ] 0%  .\x1b[K";
    const std::string done = "\rTabulon  Now Saving.  [####################] 100%  ..\x1b[K";
    const std::string clear = "\r\x1b[K";
    EXPECT_EQ(run.err, start + done + clear + SavedMessage("f.bin"));
    EXPECT_EQ(WithoutLoadTimes(run.out), kNoManagerDataOut);
    EXPECT_EQ(site_.Read("f.bin"), "x");
    // On a terminal the finished state stays one more second from the job's
    // end; the run is not held until the first tick (a second after the
    // start, long after this copy ended) as well.  The rename is seen when
    // this process next runs, which on a busy machine can be after the job's
    // end, so the second is counted from the run's start, surely before it;
    // the time from the rename seen is at most the time from the rename.
    EXPECT_GE(ran, 1.0);
    EXPECT_LT(held, 1.9);
}

std::string BigContent() {
    std::string bytes(192u << 20, '\0');
    for (size_t i = 0; i < bytes.size(); i += 4093) {
        bytes[i] = static_cast<char>(i >> 12);
    }
    return bytes;
}

// The signals that cancel a run: an interrupt, a termination, and the hangup
// of a closed terminal or a dropped remote session.
constexpr int kCancelSignals[] = {SIGINT, SIGTERM, SIGHUP};

TEST_F(ConsoleE2e, SignalCancelsWithoutMessage) {
    const std::string content = BigContent();
    site_.Write("DBdata/big.bin", content);
    Conf("0\n2 0 0 0 0 0 1\nbig.bin\n");
    for (int sig : kCancelSignals) {
        std::filesystem::remove(site_ / "big.bin");
        RunOptions options;
        options.stderr_terminal = true;
        options.signal = sig;
        options.signal_after = "Now Saving.";  // the display is up: the copy runs
        const ProgramRun run = Run(options);
        EXPECT_EQ(run.term_signal, sig);
        EXPECT_EQ(run.exit_status, -1);
        EXPECT_EQ(run.err.find("File has been saved"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("Error"), std::string::npos) << run.err;
        // The copy that had begun ran to its end, and nothing half-made remains.
        EXPECT_EQ(site_.List(), "DBdata big.bin");
        EXPECT_TRUE(site_.Read("big.bin") == content);
    }
}

// A signal that is not for the run cancels nothing: SIGPIPE sent from
// outside, and a hangup when the run was started with it ignored (as
// "nohup" starts it).  The copy runs to its end and the run ends as saved.
TEST_F(ConsoleE2e, SignalsNotMeantForTheRunCancelNothing) {
    const std::string content = BigContent();
    site_.Write("DBdata/big.bin", content);
    Conf("0\n2 0 0 0 0 0 1\nbig.bin\n");
    const struct {
        const char* what;
        int signal;
        int ignored_at_start;
    } cases[] = {
        {"a SIGPIPE from outside", SIGPIPE, 0},
        {"a hangup under nohup", SIGHUP, SIGHUP},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(site_ / "big.bin");
        RunOptions options;
        options.stderr_terminal = true;
        options.signal = c.signal;
        options.signal_after = "Now Saving.";  // the display is up: the copy runs
        options.ignored_signal = c.ignored_at_start;
        const ProgramRun run = Run(options);
        EXPECT_EQ(run.term_signal, 0);
        EXPECT_EQ(run.exit_status, 0);
        EXPECT_NE(run.err.find(SavedMessage("big.bin")), std::string::npos) << run.err;
        EXPECT_EQ(site_.List(), "DBdata big.bin");
        EXPECT_TRUE(site_.Read("big.bin") == content);
    }
}

// A reader of standard output or error that has gone (a run piped into
// "true" or "head -1") takes nothing more, and the run ends all the same
// with the status of its result: the file saved, or the settings refused
// with 65.  The other stream carries all it carries when both are read.
TEST_F(ConsoleE2e, AReaderThatHasGoneEndsNoRun) {
    site_.Write("DBdata/f.bin", "x");
    const struct {
        const char* what;
        std::string conf;
        int status;
        const char* listing;
    } ends[] = {
        {"saved", "0\n2 0 0 0 0 0 1\nf.bin\n", 0, "DBdata f.bin"},
        {"refused", "not a settings file\n", 65, "DBdata"},
    };
    const struct {
        const char* what;
        bool out_gone;
        bool err_gone;
    } streams[] = {
        {"standard output", true, false},
        {"standard error", false, true},
        {"both", true, true},
    };
    for (const auto& end : ends) {
        Conf(end.conf);
        std::filesystem::remove(site_ / "f.bin");
        const ProgramRun read = Run();
        ASSERT_EQ(read.exit_status, end.status) << end.what;
        ASSERT_NE(read.out, "");
        ASSERT_NE(read.err, "");
        for (const auto& gone : streams) {
            SCOPED_TRACE(testing::Message() << end.what << ", " << gone.what << " gone");
            std::filesystem::remove(site_ / "f.bin");
            RunOptions options;
            options.stdout_reader_gone = gone.out_gone;
            options.stderr_reader_gone = gone.err_gone;
            const ProgramRun run = Run(options);
            EXPECT_EQ(run.term_signal, 0);
            EXPECT_EQ(run.exit_status, end.status);
            EXPECT_EQ(site_.List(), end.listing);
            if (!gone.out_gone) {
                EXPECT_EQ(WithoutLoadTimes(run.out), WithoutLoadTimes(read.out));
            }
            if (!gone.err_gone) {
                EXPECT_EQ(run.err, read.err);
            }
        }
    }
}

// Without a terminal the display shows nothing and the run ends with its
// job.  A signal while the job runs ends the run by the signal, without a
// message and at once: the job reads a dump that could not be read to its
// end in time (64 GiB of zero bytes without a line end, a sparse file), and
// the signal goes once the dump is open.
TEST_F(ConsoleE2e, SignalWithoutTerminal) {
    site_.Write(kHistoryFile, "an older export");
    Conf(HistoryConf().Text());
    site_.Write("DBdata/dump.txt", "");
    std::filesystem::resize_file(site_ / "DBdata/dump.txt", std::uintmax_t{64} << 30);
    for (int sig : kCancelSignals) {
        RunOptions options;
        options.signal = sig;
        options.signal_on_open_of = "DBdata/dump.txt";
        const ProgramRun run = Run(options);
        EXPECT_EQ(run.term_signal, sig);
        EXPECT_EQ(run.err, "");
        // The cancel reached the reading job: it does not read on.
        EXPECT_GE(run.seconds_after_signal, 0.0);
        EXPECT_LT(run.seconds_after_signal, 1.0);
        EXPECT_EQ(site_.List(), std::string("DBdata ") + kHistoryFile);
        EXPECT_EQ(site_.Read(kHistoryFile), "an older export");
    }
}

// A backup restored at the start is said at every end, a cancel's too.
TEST_F(ConsoleE2e, ACancelledRunSaysTheBackupRestoredAtItsStart) {
    Conf(HistoryConf().Text());
    site_.Write("DBdata/dump.txt", "");
    std::filesystem::resize_file(site_ / "DBdata/dump.txt", std::uintmax_t{64} << 30);
    site_.Write("DBdata/sflfs/FLASH/KroAuth.dat.gz.ORG", "previous content");
    RunOptions options;
    options.signal = SIGTERM;
    options.signal_on_open_of = "DBdata/dump.txt";
    const ProgramRun run = Run(options);
    EXPECT_EQ(run.term_signal, SIGTERM);
    EXPECT_EQ(run.err,
              "DBdata/sflfs/FLASH/KroAuth.dat.gz: restored from its backup "
              "DBdata/sflfs/FLASH/KroAuth.dat.gz.ORG (16 bytes), left by an interrupted rewrite\n");
    EXPECT_EQ(site_.List("DBdata/sflfs/FLASH"), "KroAuth.dat.gz");
    EXPECT_EQ(site_.List(), "DBdata");
}

// Without a terminal a copy that has begun runs to its end and its whole
// file stays.  A signal that came while it copied cancels the run (the
// signal's status, no message); one that came after its end does not change
// it (status 0 and the message).  The signal goes in as the copy opens its
// input, and which of the two the run saw first is not the test's to
// decide: either end is taken, whole, and never a message followed by a
// death by signal.
TEST_F(ConsoleE2e, CopyWithoutTerminalKeepsItsWholeFileWhenSignalled) {
    const std::string content = BigContent();
    site_.Write("DBdata/big.bin", content);
    Conf("0\n2 0 0 0 0 0 1\nbig.bin\n");
    for (int sig : kCancelSignals) {
        site_.Write("big.bin", "an older copy");
        RunOptions options;
        options.signal = sig;
        options.signal_on_open_of = "DBdata/big.bin";  // the copy begins
        const ProgramRun run = Run(options);
        if (run.term_signal != 0) {
            EXPECT_EQ(run.term_signal, sig);
            EXPECT_EQ(run.err, "");
        } else {
            EXPECT_EQ(run.exit_status, 0);
            EXPECT_EQ(run.err, SavedMessage("big.bin"));
        }
        EXPECT_EQ(site_.List(), "DBdata big.bin");
        EXPECT_TRUE(site_.Read("big.bin") == content);
    }
}

TEST_F(ConsoleE2e, WithoutTerminalTheRunEndsWithItsJob) {
    site_.Write("DBdata/f.bin", "x");
    Conf("0\n2 0 0 0 0 0 1\nf.bin\n");
    const ProgramRun run = Run();
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.err, SavedMessage("f.bin"));
    // No display tick to wait for: the run used to last at least 2 seconds.
    EXPECT_LT(run.seconds, 0.9);
}

}  // namespace
