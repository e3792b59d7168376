// The progress line on a terminal, and cancel by signal.
#include <signal.h>

#include "tests/e2e/e2e_site.h"
#include "tests/e2e/manager_data_lines.h"

namespace {

class ConsoleE2e : public E2eSite {};

TEST_F(ConsoleE2e, ProgressLineOnATerminal) {
    site_.Write("DBdata/f.bin", "x");
    Conf("0\n2 0 0 0 0 0 1\nf.bin\n");
    RunOptions options;
    options.stderr_terminal = true;
    const ProgramRun run = Run(options);
    EXPECT_EQ(run.exit_status, 0);
    const std::string start = "\rTabulon  Now Saving.  [                    ] 0%  .\x1b[K";
    const std::string done = "\rTabulon  Now Saving.  [####################] 100%  ..\x1b[K";
    const std::string clear = "\r\x1b[K";
    EXPECT_EQ(run.err, start + done + clear + SavedMessage("f.bin"));
    EXPECT_EQ(WithoutLoadTimes(run.out), kNoManagerDataOut);
    // On a terminal the finished state stays one more second after the first tick.
    EXPECT_GE(run.seconds, 1.9);
    EXPECT_LT(run.seconds, 10.0);
}

std::string BigContent() {
    std::string bytes(192u << 20, '\0');
    for (size_t i = 0; i < bytes.size(); i += 4093) {
        bytes[i] = static_cast<char>(i >> 12);
    }
    return bytes;
}

TEST_F(ConsoleE2e, SignalCancelsWithoutMessage) {
    const std::string content = BigContent();
    site_.Write("DBdata/big.bin", content);
    Conf("0\n2 0 0 0 0 0 1\nbig.bin\n");
    for (int sig : {SIGINT, SIGTERM}) {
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

TEST_F(ConsoleE2e, SignalWithoutTerminal) {
    const std::string content = BigContent();
    site_.Write("DBdata/big.bin", content);
    Conf("0\n2 0 0 0 0 0 1\nbig.bin\n");
    // Without a terminal the display prints nothing before its message, and
    // the run ends with its job, so the signal goes a few milliseconds in:
    // during the start or the copy, the run ends by it without a message.
    RunOptions options;
    options.signal = SIGINT;
    options.signal_delay_ms = 5;
    const ProgramRun run = Run(options);
    EXPECT_EQ(run.term_signal, SIGINT);
    EXPECT_EQ(run.err, "");
    EXPECT_LT(run.seconds, 1.5);  // cancel does not wait for a tick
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
