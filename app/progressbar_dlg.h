// The progress dialog: it makes the export job, starts its worker and, once
// a second, shows the job's progress on the bar and as a percentage, and a
// moving row of dots; when the job has finished it keeps the last state for
// one more second, hides itself and shows the closing message.  Where the
// job's end wakes the display (the console view), the tick that sees it
// finished comes at once, so the extra second runs from the job's end
// rather than from the next tick.  Cancel (the button, the Escape key, the
// close box, a cancel signal on a terminal) stops the job and ends the
// dialog without a message; so does the Enter key.
// A cancel that nobody sees (a signal without a terminal) stops the job too,
// but a job that had saved its file already ends the dialog as if it had
// finished: with its message.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/conv_conf.h"
#include "app/tabulon_job.h"
#include "platform/dialog.h"

class CProgressbarDlg : public CDialog {
public:
    // The record outlives the display.
    explicit CProgressbarDlg(const ConvConf_t& conf);
    explicit CProgressbarDlg(ConvConf_t&&) = delete;  // a record that would not outlive it
    ~CProgressbarDlg() override;                      // stops and deletes a job still present

    bool OnInitDialog() override;
    void OnTimer(uintptr_t timer_id) override;
    void OnOK() override;
    void OnCancel() override;
    void OnCancelUnseen() override;
    bool OnKickIdle() override;

    // The job status whose message closed the dialog (0 before).
    int32_t ClosingStatus() const { return closing_status_; }
    // True once the dialog was cancelled.
    bool Cancelled() const { return cancelled_; }

    std::u16string DotsText() const;
    std::u16string PercentText() const;
    int32_t BarPosition() const { return progress_.GetPos(); }
    // The timer running: 1 (the tick), 2 (the extra second) or 0.
    int ActiveTimer() const;

private:
    // Hides the dialog and shows the job's closing message.
    void Close();
    // Deletes the stopped job and ends the dialog as cancelled.
    void EndCancelled();

    const ConvConf_t& conf_;
    std::unique_ptr<CTabulonJob> job_;
    CProgressCtrl progress_;
    int32_t dot_count_ = 1;
    int32_t language_ = 0;
    int32_t closing_status_ = 0;
    bool cancelled_ = false;
};
