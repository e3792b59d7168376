/*
 * Checks the text ReportError prints and the ways a run ends, through fatalError, a fatal report
 * or RequestRestart. Plain reports are captured in the test process. Each ending runs in a child
 * process, whose exit status and standard error the parent compares, so hooks set inside such a
 * block never reach the parent.
 */
#include "foundation/base/error_report.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "foundation/base/run_notes.h"
#include "tests/support/host_fixtures.h"

namespace {

uint32_t g_word = 0;
void CaptureWord(uint32_t word) {
    g_word = word;
    // The exit skips the destructors, so the word is reported through stdout.
    std::printf("word=%08x\n", word);
}

TEST(ReportErrorTest, PrintsLineThenEmptyLine) {
    struct Case {
        const char* message;
        int32_t value;
        std::string expected;
    };
    // Fifty characters exceed the 39 that a report keeps, so the second case expects 39 of them
    // before ":-3".
    const std::string fifty(50, 'x');
    const Case cases[] = {
        {"IndexErr CLongArray::GetAt", 7, "IndexErr CLongArray::GetAt:7:Unknown\n\n"},
        {fifty.c_str(), -3, std::string(39, 'x') + ":-3:Unknown\n\n"},
        {"", 0, ":0:Unknown\n\n"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        ReportError(c.message, c.value, false);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.expected) << c.message;
    }
}

const char kBanner[] =
    "---------------------------------------\n"
    "fatalError Called\n"
    "---------------------------------------\n";

TEST(FatalExitDeathTest, BannerAndStatus70) {
    // The matcher sees standard error only, and the empty pattern accepts whatever is there, so
    // this checks just the status.
    EXPECT_EXIT(fatalError(), testing::ExitedWithCode(70), "");
    // The banner is on standard output: check it through a child that
    // redirects stdout to stderr.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            fatalError();
        },
        testing::ExitedWithCode(70), std::string(kBanner).substr(0, 20));
}

TEST(FatalExitDeathTest, FatalReportPrintsOnlyTheBanner) {
    EXPECT_EXIT(
        {
            dup2(2, 1);
            ReportError("SomethingErr", 5, true);
        },
        testing::ExitedWithCode(70), "^-+\nfatalError Called\n-+\n$");
}

// The end's sayer, called last: the cause noted for it.
void SayCause(int status) {
    const std::string line =
        "said " + std::to_string(status) + ": " + run_notes::EndCause().why + "\n";
    (void)write(2, line.data(), line.size());
}

TEST(FatalExitDeathTest, TheEndsSayerComesLastWithTheFatalReportsCause) {
    EXPECT_EXIT(
        {
            dup2(2, 1);
            SetImmediateEndSayer(SayCause);
            ReportError("SomethingErr", 5, true);
        },
        testing::ExitedWithCode(70),
        "^-+\nfatalError Called\n-+\nsaid 70: a fatal error ended the run \\(SomethingErr:5\\)\n$");
    // Standard output is not redirected here, so the sayer's line, written straight to descriptor
    // 2, must be the first thing matched. The sayer is given the full 259, whatever part of it the
    // parent sees.
    EXPECT_EXIT(
        {
            SetImmediateEndSayer(SayCause);
            run_notes::NoteEndCause("a file", "its reason");
            RequestRestart(5);
        },
        testing::ExitedWithCode(StatusSeenByParent(259)), "^said 259: its reason\n$");
}

TEST(RestartDeathTest, StoresWordWithBit31AndEnds259) {
    // A POSIX parent sees 259 & 255 = 3, a Windows one 259.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            SetRestartWordWriter(&CaptureWord);
            RequestRestart(5);
        },
        testing::ExitedWithCode(StatusSeenByParent(259)), "word=80000005");
    // The writer set above existed only in that child, so this request runs without one from this
    // test, and with bit 31 already set in its word.
    EXPECT_EXIT(RequestRestart(0x80000000u), testing::ExitedWithCode(StatusSeenByParent(259)), "");
}

}  // namespace
