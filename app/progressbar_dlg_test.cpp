#include "app/progressbar_dlg.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/message_dlg.h"
#include "foundation/messages/string_manager.h"
#include "tests/support/scratch_dir.h"

namespace {

class ProgressbarDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_.MakeDir("DBdata");
        conf_.files.push_back(u"f");
        conf_.prefs.language = 2;
    }

    // Ticks until the job is seen finished (the finish timer is armed).
    void TickUntilFinished(CProgressbarDlg& dlg) {
        // Bounded by time, not by a count of ticks, so a loaded machine
        // that runs the worker late does not fail the test.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (dlg.ActiveTimer() == 1 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            dlg.OnTimer(1);
        }
        ASSERT_EQ(dlg.ActiveTimer(), 2);
    }

    CStringManager catalogue_;
    ScratchDir dir_;
    WorkingDirScope in_dir_{dir_.path()};
    ConvConf_t conf_;
};

TEST_F(ProgressbarDlgTest, DotsCycleAndTheFinishedStateStays) {
    dir_.Write("DBdata/f", "x");
    CProgressbarDlg dlg(conf_);
    ASSERT_TRUE(dlg.OnInitDialog());
    EXPECT_EQ(dlg.DotsText(), u".");
    EXPECT_EQ(dlg.PercentText(), u"0%");
    EXPECT_EQ(dlg.StatusLine(), "Tabulon  Now Saving.  [                    ] 0%  .");
    TickUntilFinished(dlg);
    EXPECT_EQ(dlg.PercentText(), u"100%");
    EXPECT_EQ(dlg.BarPosition(), 100);
    // Further ticks of the first timer keep cycling 2, 3, 4, 5, 1, ...
    const size_t first = dlg.DotsText().size();
    for (int i = 1; i <= 7; ++i) {
        dlg.OnTimer(1);
        EXPECT_EQ(dlg.DotsText().size(), static_cast<size_t>((first + i - 1) % 5 + 1));
    }
    EXPECT_FALSE(dlg.Ended());
    dlg.OnTimer(2);  // the extra second is over: message, end
    EXPECT_TRUE(dlg.Ended());
    EXPECT_EQ(dlg.ClosingStatus(), kJobDone);
    EXPECT_EQ(dir_.Read("f"), "x");
}

TEST_F(ProgressbarDlgTest, DotsFromTheFirstTick) {
    CProgressbarDlg dlg(conf_);
    dlg.OnInitDialog();
    const char16_t* expected[] = {u"..", u"...", u"....", u".....", u".", u".."};
    for (const char16_t* dots : expected) {
        dlg.OnTimer(1);
        EXPECT_EQ(dlg.DotsText(), dots);
    }
}

TEST_F(ProgressbarDlgTest, ClosingStatusOfAFailure) {
    CProgressbarDlg dlg(conf_);  // DBdata/f is missing: invalid data
    dlg.OnInitDialog();
    TickUntilFinished(dlg);
    EXPECT_EQ(dlg.PercentText(), u"0%");
    dlg.OnTimer(2);
    EXPECT_EQ(dlg.ClosingStatus(), kJobInvalidData);
}

TEST_F(ProgressbarDlgTest, CancelEndsWithoutMessage) {
    dir_.Write("DBdata/f", "x");
    CProgressbarDlg dlg(conf_);
    dlg.OnInitDialog();
    dlg.OnCancel();  // waits for the worker; the copy runs to its end
    EXPECT_TRUE(dlg.Ended());
    EXPECT_EQ(dlg.ClosingStatus(), 0);
    EXPECT_EQ(dir_.Read("f"), "x");
}

TEST(MessageDlgTest, ConsoleText) {
    EXPECT_EQ(CMessageDlg::ConsoleText(u"Information", u"File has been saved.\r\nFile name:x"),
              "Information: File has been saved.\nFile name:x\n");
    EXPECT_EQ(CMessageDlg::ConsoleText(u"Error", u"Invalid data"), "Error: Invalid data\n");
    EXPECT_EQ(CMessageDlg::ConsoleText(u"T", u"a\nb\r\n\r\nc\r"), "T: a\nb\n\nc\r\n");
    EXPECT_EQ(CMessageDlg::ConsoleText(u"\u00C9", u"\u00FC"), "\xC3\x89: \xC3\xBC\n");
}

}  // namespace
