#include "app/progressbar_dlg.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "app/dialog_text.h"
#include "app/global_constants.h"
#include "app/message_dlg.h"
#include "platform/console.h"
#include "platform/host_file.h"
#include "platform/signals.h"

namespace {

constexpr int kTickTimer = 1;    // the one-second display tick
constexpr int kFinishTimer = 2;  // the extra second after the job has finished
constexpr int32_t kMaxDots = 5;
constexpr int32_t kBarCells = 20;

}  // namespace

CProgressbarDlg::CProgressbarDlg(const ConvConf_t& conf)
    : conf_(conf), job_(std::make_unique<CTabulonJob>(conf)) {}

CProgressbarDlg::~CProgressbarDlg() {
    if (job_) {
        job_->Stop();
        job_.reset();
    }
}

bool CProgressbarDlg::OnInitDialog() {
    language_ = conf_.prefs.language;
    saving_text_ = DialogText(kMsgNowSaving, language_);
    button_text_ = DialogText(kMsgCancel, language_);
    if (job_ && job_->GetState() == kJobIdle) {
        job_->Start();
    }
    active_timer_ = kTickTimer;
    shown_ = true;
    draws_line_ = platform::StderrIsTerminal();
    Redraw();
    return true;
}

int CProgressbarDlg::DoModal() {
    using Clock = std::chrono::steady_clock;
    owns_signals_ = platform::InstallCancelSignals();
    OnInitDialog();
    auto next_tick = Clock::now() + std::chrono::seconds(1);
    while (!ended_) {
        // Without a terminal nothing is drawn, so there is no tick to wait
        // for: the closing message follows the job's end at once.
        if (!draws_line_ && job_ && job_->GetState() == kJobFinished) {
            Close();
            break;
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(next_tick - Clock::now());
        if (const int signal_number = platform::WaitForCancelSignal(
                static_cast<int>(std::max<int64_t>(0, left.count())))) {
            cancel_signal_ = signal_number;
            OnCancel();
            break;
        }
        if (Clock::now() >= next_tick) {
            next_tick += std::chrono::seconds(1);
            OnTimer(active_timer_);
        }
    }
    return end_code_;
}

void CProgressbarDlg::OnTimer(int timer_id) {
    if (timer_id != kTickTimer) {
        active_timer_ = 0;
        Close();
        return;
    }
    dot_count_ = dot_count_ + 1 > kMaxDots ? 1 : dot_count_ + 1;
    dots_text_.assign(static_cast<size_t>(dot_count_), u'.');
    if (!job_) {
        Hide();
        EndDialog(kIdCancel);
        return;
    }
    const int32_t progress = job_->GetProgress();
    bar_position_ = std::clamp<int32_t>(progress, 0, 100);
    char percent[16];
    std::snprintf(percent, sizeof percent, "%d%%", static_cast<int>(progress));
    percent_text_ = platform::Utf8ToUtf16(percent);
    if (job_->GetState() == kJobFinished) {
        active_timer_ = kFinishTimer;
    }
    Redraw();
}

void CProgressbarDlg::OnCancel() {
    if (job_) {
        job_->Stop();
        job_.reset();
    }
    Hide();
    EndDialog(kIdCancel);
}

std::string CProgressbarDlg::StatusLine() const {
    const int32_t filled = bar_position_ * kBarCells / 100;
    std::u16string line(kProductTitle);
    line += u"  ";
    line += saving_text_;
    line += u"  [";
    line.append(static_cast<size_t>(filled), u'#');
    line.append(static_cast<size_t>(kBarCells - filled), u' ');
    line += u"] ";
    line += percent_text_;
    line += u"  ";
    line += dots_text_;
    return platform::Utf16ToUtf8(line);
}

void CProgressbarDlg::Redraw() {
    if (shown_ && draws_line_) {
        platform::DrawStatusLine(StatusLine());
    }
}

void CProgressbarDlg::Hide() {
    if (shown_ && draws_line_) {
        platform::ClearStatusLine();
    }
    shown_ = false;
    if (owns_signals_) {
        // The Cancel button goes with the display.  A signal that came after
        // the last wait still ends the run, without a message.
        owns_signals_ = false;
        platform::RestoreDefaultSignals();
    }
}

void CProgressbarDlg::Close() {
    Hide();
    if (!job_) {
        EndDialog(kIdCancel);
        return;
    }
    const JobResult_t result = job_->GetResult();
    closing_status_ = result.status;
    if (result.status == kJobDone) {
        std::u16string text = DialogText(kMsgFileSaved, language_);
        text += kMessageLineBreak;
        text += DialogText(kMsgFileName, language_);
        text += DialogText(kMsgColon, language_);
        text += result.text;
        CMessageDlg(kIconInformation, DialogText(kMsgInformation, language_), text,
                    DialogText(kMsgOk, language_))
            .DoModal();
    } else if (result.status != kJobCancelled) {
        const int32_t text = result.status == kJobInvalidData ? kMsgInvalidData : kMsgOutputError;
        CMessageDlg(kIconError, DialogText(kMsgError, language_), DialogText(text, language_),
                    DialogText(kMsgOk, language_))
            .DoModal();
    }
    job_.reset();
    EndDialog(kIdOk);
}

void CProgressbarDlg::EndDialog(int code) {
    ended_ = true;
    end_code_ = code;
}
