#include "app/progressbar_dlg.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/message_dlg.h"
#include "foundation/messages/string_manager.h"
#include "platform/console_dialog.h"
#include "resources/dialogs/dialog_ids.h"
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
    EXPECT_EQ(platform::ConsoleProgressLine(dlg.GetTitle(), dlg.GetItemText(IDC_SAVING_TEXT),
                                            dlg.BarPosition(), dlg.PercentText(), dlg.DotsText()),
              "Tabulon  Now Saving.  [                    ] 0%  .");
    EXPECT_EQ(dlg.GetItemText(IDC_DIALOG_BUTTON), u"Cancel");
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

// The idle kick takes a finished job as its tick would, at once: the bar at
// the job's last figure and the extra second begun.  Before the job has
// finished, once the extra second has begun, and without a job, a kick
// changes nothing.
TEST_F(ProgressbarDlgTest, KickTakesTheFinishedJobAtOnce) {
    dir_.Write("DBdata/f", "x");
    {
        CProgressbarDlg dlg(conf_);
        EXPECT_FALSE(dlg.OnKickIdle());  // not started: no tick to bring forward
        ASSERT_TRUE(dlg.OnInitDialog());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        bool taken = false;
        while (!taken && std::chrono::steady_clock::now() < deadline) {
            taken = dlg.OnKickIdle();
            if (!taken) {  // the job still runs: the first state, the tick still set
                EXPECT_EQ(dlg.ActiveTimer(), 1);
                EXPECT_EQ(dlg.DotsText(), u".");
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        }
        ASSERT_TRUE(taken);
        EXPECT_EQ(dlg.ActiveTimer(), 2);
        EXPECT_EQ(dlg.PercentText(), u"100%");
        EXPECT_EQ(dlg.BarPosition(), 100);
        EXPECT_EQ(dlg.DotsText(), u"..");
        EXPECT_FALSE(dlg.OnKickIdle());  // the extra second is not cut short
        EXPECT_EQ(dlg.ActiveTimer(), 2);
        EXPECT_FALSE(dlg.Ended());
        dlg.OnTimer(2);
        EXPECT_TRUE(dlg.Ended());
        EXPECT_EQ(dlg.ClosingStatus(), kJobDone);
    }
    CProgressbarDlg cancelled(conf_);
    cancelled.OnInitDialog();
    cancelled.OnCancel();
    EXPECT_FALSE(cancelled.OnKickIdle());
    EXPECT_EQ(cancelled.ActiveTimer(), 0);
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

// Enter and Cancel alike stop the worker and end without a message, before
// and after the job has finished; the file of a finished copy stays.
TEST_F(ProgressbarDlgTest, EnterAndCancelEndWithoutMessage) {
    struct Case {
        const char* name;
        bool enter;
        bool after_finish;
    };
    const Case cases[] = {
        {"cancel while running", false, false},
        {"enter while running", true, false},
        {"cancel in the extra second", false, true},
        {"enter in the extra second", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir_.Write("DBdata/f", "x");
        std::filesystem::remove(dir_.path() / "f");
        CProgressbarDlg dlg(conf_);
        dlg.OnInitDialog();
        if (c.after_finish) {
            TickUntilFinished(dlg);
        }
        if (c.enter) {
            dlg.OnOK();
        } else {
            dlg.OnCancel();
        }
        EXPECT_TRUE(dlg.Ended());
        EXPECT_EQ(dlg.EndCode(), kIdCancel);
        EXPECT_TRUE(dlg.Cancelled());
        EXPECT_FALSE(dlg.IsShown());
        EXPECT_EQ(dlg.ActiveTimer(), 0);
        EXPECT_EQ(dlg.ClosingStatus(), 0);
        EXPECT_EQ(dir_.Read("f"), "x");
    }
}

// A cancel nobody sees (a signal without a terminal) stops the job as Cancel
// does; a job that had its file in place ends the dialog with its message,
// one that failed ends it as cancelled.  A copy still running when the
// cancel comes runs to its end and keeps its file, but the run stays
// cancelled; whether this small copy is still running then is not the
// test's to decide, so either end is taken, each whole.
TEST_F(ProgressbarDlgTest, UnseenCancelLetsASavedFileStand) {
    struct Case {
        const char* name;
        bool input;
        bool after_finish;
        int saved;  // 1 saved, 0 cancelled, -1 either
    };
    const Case cases[] = {
        {"a copy that runs to its end", true, false, -1},
        {"a finished copy", true, true, 1},
        {"a job that failed", false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(dir_.path() / "DBdata/f");
        std::filesystem::remove(dir_.path() / "f");
        if (c.input) {
            dir_.Write("DBdata/f", "x");
        }
        CProgressbarDlg dlg(conf_);
        dlg.OnInitDialog();
        if (c.after_finish) {
            TickUntilFinished(dlg);
        }
        dlg.OnCancelUnseen();
        const bool saved = !dlg.Cancelled();
        if (c.saved >= 0) {
            EXPECT_EQ(saved, c.saved == 1);
        }
        EXPECT_TRUE(dlg.Ended());
        EXPECT_FALSE(dlg.IsShown());
        EXPECT_EQ(dlg.ActiveTimer(), 0);
        EXPECT_EQ(dlg.EndCode(), saved ? kIdOk : kIdCancel);
        EXPECT_EQ(dlg.ClosingStatus(), saved ? kJobDone : 0);
        EXPECT_EQ(std::filesystem::exists(dir_.path() / "f"), c.input);
    }
}

// The bar follows the job and stays within its range.
TEST_F(ProgressbarDlgTest, BarAndPercentOfTheLastTick) {
    dir_.Write("DBdata/f", "x");
    CProgressbarDlg dlg(conf_);
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.BarPosition(), 0);
    EXPECT_EQ(dlg.ActiveTimer(), 1);
    TickUntilFinished(dlg);
    EXPECT_EQ(dlg.BarPosition(), 100);
    EXPECT_EQ(dlg.PercentText(), u"100%");
    EXPECT_TRUE(dlg.IsShown());
    dlg.OnTimer(2);
    EXPECT_FALSE(dlg.IsShown());
    EXPECT_EQ(dlg.EndCode(), kIdOk);
    EXPECT_EQ(dlg.ActiveTimer(), 0);
}

TEST(MessageDlgTest, OneIconShownAndTheTextsSet) {
    struct Case {
        int32_t icon_kind;
        bool error_shown;
    };
    const Case cases[] = {{kIconError, true}, {kIconInformation, false}, {7, false}, {-1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icon_kind);
        CMessageDlg dlg(c.icon_kind, u"Information", u"File has been saved.\r\nFile name:x", u"OK");
        EXPECT_EQ(dlg.ResourceId(), IDD_MESSAGE_DLG);
        EXPECT_TRUE(dlg.OnInitDialog());
        EXPECT_EQ(dlg.IsItemShown(IDC_ERROR_ICON), c.error_shown);
        EXPECT_EQ(dlg.IsItemShown(IDC_INFORMATION_ICON), !c.error_shown);
        EXPECT_EQ(dlg.GetTitle(), u"Information");
        EXPECT_EQ(dlg.GetItemText(IDC_MESSAGE_TEXT), u"File has been saved.\r\nFile name:x");
        EXPECT_EQ(dlg.GetItemText(IDC_DIALOG_BUTTON), u"OK");
        dlg.OnCancel();  // the one button
        EXPECT_EQ(dlg.EndCode(), kIdCancel);
    }
}

}  // namespace
