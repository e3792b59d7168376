#include "platform/console_dialog.h"

#include <algorithm>
#include <chrono>
#include <map>

#include "platform/console.h"
#include "platform/dialog.h"
#include "platform/host_file.h"
#include "platform/process.h"
#include "platform/signals.h"
#include "resources/dialogs/dialog_ids.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int32_t kBarCells = 20;
// The longest wait while no timer is set; a signal or a wake ends it early.
constexpr int kIdleWaitMs = 1000;
constexpr char16_t kLineBreak[] = u"\r\n";

// The progress line's view: it keeps each timer's next due time and draws
// the line after each change that a timer's handler made.
class ProgressLineView : public DialogView {
public:
    ProgressLineView(CDialog& dialog, bool draws) : dialog_(dialog), draws_(draws) {}

    // True while standard error is a terminal: the line is drawn, so the
    // dialog is seen.
    bool Draws() const { return draws_; }

    void TimerSet(uintptr_t timer_id) override {
        due_[timer_id] = draws_ ? Clock::now() + Period(timer_id) : Clock::now();
    }
    void TimerKilled(uintptr_t timer_id) override { due_.erase(timer_id); }

    void ShownChanged() override {
        if (dialog_.IsShown()) {
            Redraw();
            return;
        }
        if (drawn_) {
            ClearStatusLine();
            drawn_ = false;
        }
    }

    void Redraw() {
        if (!draws_ || !dialog_.IsShown() || dialog_.Ended()) {
            return;
        }
        const CDialog::Bar bar = dialog_.GetBar(IDC_PROGRESS_BAR);
        const int32_t span = bar.high - bar.low;
        const int32_t percent =
            span > 0 ? static_cast<int32_t>((int64_t{bar.pos} - bar.low) * 100 / span) : 0;
        DrawStatusLine(ConsoleProgressLine(dialog_.GetTitle(), dialog_.GetItemText(IDC_SAVING_TEXT),
                                           percent, dialog_.GetItemText(IDC_PERCENT_TEXT),
                                           dialog_.GetItemText(IDC_DOTS_TEXT)));
        drawn_ = true;
    }

    // Milliseconds to the next due timer (bounded by the idle wait).
    int WaitMs() const {
        auto wait = std::chrono::milliseconds(kIdleWaitMs);
        const auto now = Clock::now();
        for (const auto& [id, due] : due_) {
            wait = std::min(wait, std::chrono::ceil<std::chrono::milliseconds>(due - now));
        }
        return static_cast<int>(std::max<int64_t>(0, wait.count()));
    }

    // Without a terminal a wake brings every timer forward.
    void AfterWait() {
        if (!draws_) {
            for (auto& [id, due] : due_) {
                due = Clock::now();
            }
        }
    }

    // The dialog's idle kick; the line is drawn again when it changed.
    void KickIdle() {
        if (dialog_.OnKickIdle()) {
            Redraw();
        }
    }

    // Calls the handler of each timer that is due, in the order of the ids.
    void FireDue() {
        const auto now = Clock::now();
        for (auto it = due_.begin(); it != due_.end() && !dialog_.Ended();) {
            const uintptr_t id = it->first;
            if (it->second > now) {
                ++it;
                continue;
            }
            it->second += Period(id);
            dialog_.OnTimer(id);
            Redraw();
            it = due_.upper_bound(id);  // the handler may have set or killed timers
        }
    }

private:
    std::chrono::milliseconds Period(uintptr_t timer_id) const {
        return std::chrono::milliseconds(dialog_.TimerPeriod(timer_id));
    }

    CDialog& dialog_;
    bool draws_;
    bool drawn_ = false;
    std::map<uintptr_t, Clock::time_point> due_;
};

int RunProgressLine(CDialog& dialog) {
    // Without the handler the signals keep their default action: they still
    // end the run, only without the dialog's part in it.
    (void)InstallCancelSignals();
    ProgressLineView view(dialog, StderrIsTerminal());
    dialog.SetView(&view);
    dialog.OnInitDialog();
    view.Redraw();
    while (!dialog.Ended()) {
        if (const int signal_number = WaitForCancelSignal(view.WaitMs())) {
            // On a terminal the signal is the Cancel button of the dialog on
            // the screen; without one nobody sees the dialog, and the dialog
            // may let work that already ended stand.
            dialog.SetCancelSignal(signal_number);
            if (view.Draws()) {
                dialog.OnCancel();
            } else {
                dialog.OnCancelUnseen();
            }
            break;
        }
        view.AfterWait();
        view.KickIdle();
        view.FireDue();
    }
    dialog.SetView(nullptr);
    return dialog.EndCode();
}

int RunMessage(CDialog& dialog) {
    // From here on a cancel signal changes nothing: the message is the run's
    // end, and no signal ends the process after it.
    (void)InstallCancelSignals();
    dialog.OnInitDialog();
    WriteMessageText(dialog);
    dialog.OnCancel();  // its one button, id 2
    return dialog.EndCode();
}

}  // namespace

int RunConsoleDialog(CDialog& dialog) {
    switch (dialog.ResourceId()) {
        case IDD_PROGRESS_DLG:
            return RunProgressLine(dialog);
        case IDD_MESSAGE_DLG:
            return RunMessage(dialog);
        default:
            dialog.OnCancel();  // no console form: the dialog ends as cancelled
            return dialog.EndCode();
    }
}

std::string ConsoleProgressLine(std::u16string_view title, std::u16string_view text,
                                int32_t bar_percent, std::u16string_view percent,
                                std::u16string_view dots) {
    const int32_t filled = std::clamp<int32_t>(bar_percent, 0, 100) * kBarCells / 100;
    std::u16string line(title);
    line += u"  ";
    line += text;
    line += u"  [";
    line.append(static_cast<size_t>(filled), u'#');
    line.append(static_cast<size_t>(kBarCells - filled), u' ');
    line += u"] ";
    line += percent;
    line += u"  ";
    line += dots;
    return Utf16ToUtf8(line);
}

void WriteMessageText(const CDialog& dialog) {
    FlushStdout();
    WriteStderr(ConsoleMessageText(dialog.GetTitle(), dialog.GetItemText(IDC_MESSAGE_TEXT)));
}

std::string ConsoleMessageText(std::u16string_view title, std::u16string_view text) {
    std::u16string shown(title);
    shown += u": ";
    const std::u16string_view line_break(kLineBreak);
    for (size_t pos = 0; pos < text.size();) {
        const size_t at = text.find(line_break, pos);
        if (at == std::u16string_view::npos) {
            shown += text.substr(pos);
            break;
        }
        shown += text.substr(pos, at - pos);
        shown += u'\n';
        pos = at + line_break.size();
    }
    shown += u'\n';
    return Utf16ToUtf8(shown);
}

}  // namespace platform
