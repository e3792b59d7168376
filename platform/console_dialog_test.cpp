/*
 * Checks the console view of dialogs at two levels. The text builders are called directly and
 * their UTF-8 output is compared byte for byte, while RunConsoleDialog is driven by small CDialog
 * subclasses that record the calls reaching them. Nothing outside presses a button or sends a
 * signal, so the progress dialogs must end themselves from a handler, or the run would loop
 * forever.
 */
#include "platform/console_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/dialog.h"
#include "resources/dialogs/dialog_ids.h"

namespace {

TEST(ConsoleDialogTest, MessageText) {
    EXPECT_EQ(platform::ConsoleMessageText(u"Information", u"File has been saved.\r\nFile name:x"),
              "Information: File has been saved.\nFile name:x\n");
    EXPECT_EQ(platform::ConsoleMessageText(u"Error", u"Invalid data"), "Error: Invalid data\n");
    // Only a CR LF pair becomes a line break. The lone LF and the lone CR pass through, so the
    // "\r\n" at the end is the text's own CR followed by the newline that closes each message.
    EXPECT_EQ(platform::ConsoleMessageText(u"T", u"a\nb\r\n\r\nc\r"), "T: a\nb\n\nc\r\n");
    EXPECT_EQ(platform::ConsoleMessageText(u"\u00C9", u"\u00FC"), "\xC3\x89: \xC3\xBC\n");
}

TEST(ConsoleDialogTest, ProgressLineBar) {
    struct Case {
        int32_t percent;
        const char* bar;
    };
    // The position is clamped to 0..100 and then scaled to 20 cells, rounding down: 4 gives 80 /
    // 100 = 0 cells, 5 gives 1, and 99 gives 19, so the bar is full only at 100.
    const Case cases[] = {
        {0, "[                    ]"},  {4, "[                    ]"},
        {5, "[#                   ]"},  {50, "[##########          ]"},
        {99, "[################### ]"}, {100, "[####################]"},
        {-3, "[                    ]"}, {250, "[####################]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        // The percentage text is passed apart from the bar's position, so "7%" stays the same in
        // each case.
        EXPECT_EQ(
            platform::ConsoleProgressLine(u"Tabulon", u"Now Saving.", c.percent, u"7%", u"..."),
            std::string("Tabulon  Now Saving.  ") + c.bar + " 7%  ...");
    }
    EXPECT_EQ(platform::ConsoleProgressLine(u"T", u"\u00E9", 0, u"0%", u"."),
              "T  \xC3\xA9  [                    ] 0%  .");
}

// A dialog whose handlers record the timers that fell due and whose first
// timer hands over to a second one, as the progress dialog does.
class TimerDialog : public CDialog {
public:
    TimerDialog() : CDialog(IDD_PROGRESS_DLG) {}
    bool OnInitDialog() override {
        SetTimer(1, 10);
        return true;
    }
    void OnTimer(uintptr_t id) override {
        fired.push_back(id);
        // The short circuit counts ticks of timer 1 only. Killing it inside its own handler is
        // allowed because FireDue sets the next due time before the call and looks up the
        // following id afresh afterwards.
        if (id == 1 && ++ticks == 3) {
            KillTimer(1);
            SetTimer(2, 10);
        } else if (id == 2) {
            ShowWindow(false);
            EndDialog(kIdOk);
        }
    }
    std::vector<uintptr_t> fired;
    int ticks = 0;
};

TEST(ConsoleDialogTest, TimersFallDueUntilTheDialogEnds) {
    TimerDialog dialog;
    EXPECT_EQ(platform::RunConsoleDialog(dialog), kIdOk);
    EXPECT_EQ(dialog.fired, (std::vector<uintptr_t>{1, 1, 1, 2}));
    EXPECT_FALSE(dialog.IsTimerSet(1));
    // The handler never kills timer 2, so this expects the dialog's end to drop a timer still set.
    EXPECT_FALSE(dialog.IsTimerSet(2));
    EXPECT_EQ(dialog.CancelSignal(), 0);
}

// A dialog that records its idle kicks among its timers: the kick comes
// after each wait, before the timers that fell due, and a kick that ends
// the dialog leaves them unfired.
class KickedDialog : public CDialog {
public:
    explicit KickedDialog(int end_at_kick) : CDialog(IDD_PROGRESS_DLG), end_at_kick_(end_at_kick) {}
    bool OnInitDialog() override {
        SetTimer(1, 10);
        return true;
    }
    bool OnKickIdle() override {
        events += 'k';
        // Kicks count from 1, so an end_at_kick of 0 never matches.
        if (++kicks_ == end_at_kick_) {
            KillTimer(1);
            ShowWindow(false);
            EndDialog(kIdOk);
            return true;
        }
        return false;
    }
    void OnTimer(uintptr_t id) override {
        events += std::to_string(id);
        if (++ticks_ == 3) {
            KillTimer(1);
            ShowWindow(false);
            EndDialog(kIdOk);
        }
    }
    std::string events;

private:
    int end_at_kick_;
    int kicks_ = 0;
    int ticks_ = 0;
};

TEST(ConsoleDialogTest, KickedAfterEachWaitBeforeTheDueTimers) {
    const struct {
        int end_at_kick;
        const char* events;
    } cases[] = {
        {0, "k1k1k1"},  // never ended by a kick: the third timer ends it
        {1, "k"},
        {2, "k1k"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.end_at_kick);
        KickedDialog dialog(c.end_at_kick);
        EXPECT_EQ(platform::RunConsoleDialog(dialog), kIdOk);
        EXPECT_EQ(dialog.events, c.events);
    }
}

class MessageDialog : public CDialog {
public:
    MessageDialog(std::u16string title, std::u16string text)
        : CDialog(IDD_MESSAGE_DLG), title_(std::move(title)), text_(std::move(text)) {}
    bool OnInitDialog() override {
        // The texts can be set this late because RunMessage reads them only after OnInitDialog.
        SetTitle(title_);
        SetItemText(IDC_MESSAGE_TEXT, text_);
        return true;
    }
    void OnCancel() override {
        ++cancels;
        CDialog::OnCancel();
    }
    int cancels = 0;

private:
    std::u16string title_;
    std::u16string text_;
};

// The message is written once and ended by its one button, the Cancel command.
TEST(ConsoleDialogTest, MessageWrittenAndEndedByItsButton) {
    MessageDialog dialog(u"Information", u"File has been saved.\r\nFile name:x");
    testing::internal::CaptureStderr();
    const int code = platform::RunConsoleDialog(dialog);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Information: File has been saved.\nFile name:x\n");
    EXPECT_EQ(code, kIdCancel);
    EXPECT_EQ(dialog.cancels, 1);
}

}  // namespace
