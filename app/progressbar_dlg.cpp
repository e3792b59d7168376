#include "app/progressbar_dlg.h"

#include <cstdio>

#include "app/closing_notes.h"
#include "app/dialog_text.h"
#include "app/global_constants.h"
#include "app/message_dlg.h"
#include "app/shown_text.h"
#include "platform/host_file.h"
#include "resources/dialogs/dialog_ids.h"

namespace {

constexpr uintptr_t kTickTimer = 1;    // the one-second tick
constexpr uintptr_t kFinishTimer = 2;  // the extra second after the job has finished
constexpr uint32_t kTimerPeriodMs = 1000;
constexpr int32_t kMaxDots = 5;

std::u16string PercentOf(int32_t progress) {
    char percent[16];
    std::snprintf(percent, sizeof percent, "%d%%", static_cast<int>(progress));
    return platform::Utf8ToUtf16(percent);
}

}  // namespace

CProgressbarDlg::CProgressbarDlg(const ConvConf_t& conf)
    : CDialog(IDD_PROGRESS_DLG), conf_(conf), job_(std::make_unique<CTabulonJob>(conf)) {
    progress_.Attach(*this, IDC_PROGRESS_BAR);
}

CProgressbarDlg::~CProgressbarDlg() {
    if (job_) {
        job_->Stop();
        job_.reset();
    }
}

bool CProgressbarDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    progress_.SetRange(0, 100);
    SetTitle(kProductTitle);
    language_ = conf_.prefs.language;
    SetItemText(IDC_SAVING_TEXT, DialogText(kMsgNowSaving, language_));
    SetItemText(IDC_DIALOG_BUTTON, DialogText(kMsgCancel, language_));
    // The resource's own first state, so every view starts from it.
    SetItemText(IDC_PERCENT_TEXT, PercentOf(0));
    SetItemText(IDC_DOTS_TEXT, std::u16string(static_cast<size_t>(dot_count_), u'.'));
    if (job_ && job_->GetState() == kJobIdle) {
        job_->Start();
    }
    SetTimer(kTickTimer, kTimerPeriodMs);
    return true;
}

void CProgressbarDlg::OnTimer(uintptr_t timer_id) {
    if (timer_id != kTickTimer) {
        KillTimer(timer_id);
        Close();
        return;
    }
    dot_count_ = dot_count_ + 1 > kMaxDots ? 1 : dot_count_ + 1;
    SetItemText(IDC_DOTS_TEXT, std::u16string(static_cast<size_t>(dot_count_), u'.'));
    if (!job_) {
        KillTimer(kTickTimer);
        ShowWindow(false);
        EndDialog(kIdCancel);
        return;
    }
    // The state before the progress: a job seen finished has set its last
    // progress already, so the finished state never shows an older figure
    // (read the other way round, a job that ends between the two reads
    // would stay at that figure for the whole extra second).
    const bool finished = job_->GetState() == kJobFinished;
    const int32_t progress = job_->GetProgress();
    progress_.SetPos(progress);
    SetItemText(IDC_PERCENT_TEXT, PercentOf(progress));
    if (finished) {
        KillTimer(kTickTimer);
        SetTimer(kFinishTimer, kTimerPeriodMs);
    }
}

// A job that has finished is taken as the next tick would take it: the
// display is held the one extra second from the job's end, not first until
// its next tick as well.
bool CProgressbarDlg::OnKickIdle() {
    if (!job_ || !IsTimerSet(kTickTimer) || job_->GetState() != kJobFinished) {
        return false;
    }
    OnTimer(kTickTimer);
    return true;
}

// The only button is Cancel: the Enter key ends the dialog as Cancel does,
// never with the job left running or its message skipped unasked.
void CProgressbarDlg::OnOK() {
    OnCancel();
}

void CProgressbarDlg::OnCancel() {
    if (job_) {
        job_->Stop();
    }
    EndCancelled();
}

// Nobody sees the dialog, so nothing tells the user a saved file was not
// saved: once the job has put its file in place, the file is the run's
// outcome, and the job's end (with its message) stands against the cancel.
// That holds for a job that had ended done before the signal, and for an
// export that put its file in place before the stop reached it.  A copy
// that was still running runs to its end only because a copy always does:
// the run stays cancelled, with the signal's status, and its file stays.
void CProgressbarDlg::OnCancelUnseen() {
    if (job_) {
        const bool ended_before = job_->GetState() == kJobFinished;
        job_->Stop();
        if (job_->GetResult().status == kJobDone && (ended_before || job_->TakesCancel())) {
            Close();
            return;
        }
    }
    EndCancelled();
}

void CProgressbarDlg::EndCancelled() {
    job_.reset();
    cancelled_ = true;
    ShowWindow(false);
    EndDialog(kIdCancel);
}

std::u16string CProgressbarDlg::DotsText() const {
    return GetItemText(IDC_DOTS_TEXT);
}

std::u16string CProgressbarDlg::PercentText() const {
    return GetItemText(IDC_PERCENT_TEXT);
}

int CProgressbarDlg::ActiveTimer() const {
    if (IsTimerSet(kFinishTimer)) {
        return static_cast<int>(kFinishTimer);
    }
    return IsTimerSet(kTickTimer) ? static_cast<int>(kTickTimer) : 0;
}

void CProgressbarDlg::Close() {
    ShowWindow(false);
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
        text += DialogText(kMessageColon, language_);
        text += ShownText(result.text);  // the name as the settings file gave it
        SayClosingNotes(kIconInformation);
        CMessageDlg(kIconInformation, DialogText(kMsgInformation, language_), text,
                    DialogText(kMsgOk, language_))
            .DoModal();
    } else if (result.status != kJobCancelled) {
        const int32_t text = result.status == kJobInvalidData ? kMsgInvalidData : kMsgOutputError;
        SayClosingNotes(kIconError);
        CMessageDlg(kIconError, DialogText(kMsgError, language_), DialogText(text, language_),
                    DialogText(kMsgOk, language_))
            .DoModal();
    }
    job_.reset();
    EndDialog(kIdOk);
}
