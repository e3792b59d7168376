// The progress display: it makes the export job, starts its worker and, once
// a second, shows the job's progress and a moving row of dots; when the job
// has finished it keeps the last state for one more second, hides itself and
// shows the closing message.  On the console the display is one line on
// standard error, drawn only while standard error is a terminal; SIGINT and
// SIGTERM are its Cancel button.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/conv_conf.h"
#include "app/tabulon_job.h"

class CProgressbarDlg {
public:
    // The record outlives the display.
    explicit CProgressbarDlg(const ConvConf_t& conf);
    explicit CProgressbarDlg(ConvConf_t&&) = delete;  // a record that would not outlive it
    ~CProgressbarDlg();  // stops and deletes a job still present
    CProgressbarDlg(const CProgressbarDlg&) = delete;
    CProgressbarDlg& operator=(const CProgressbarDlg&) = delete;

    // Runs the display to its end: kIdOk after the closing message, kIdCancel
    // after a cancel (no message).
    int DoModal();

    // The pieces of the display, each as a dialog would have them.
    bool OnInitDialog();
    void OnTimer(int timer_id);
    void OnCancel();

    // The job status whose message closed the display (0 before).
    int32_t ClosingStatus() const { return closing_status_; }
    // The signal that cancelled the display, or 0.
    int CancelSignal() const { return cancel_signal_; }

    const std::u16string& DotsText() const { return dots_text_; }
    const std::u16string& PercentText() const { return percent_text_; }
    int32_t BarPosition() const { return bar_position_; }
    int ActiveTimer() const { return active_timer_; }
    bool Ended() const { return ended_; }
    // The console line of the current state (UTF-8).
    std::string StatusLine() const;

private:
    void Redraw();
    void Hide();
    void Close();
    void EndDialog(int code);

    const ConvConf_t& conf_;
    std::unique_ptr<CTabulonJob> job_;
    int32_t dot_count_ = 1;
    int32_t language_ = 0;
    std::u16string saving_text_;
    std::u16string button_text_;
    std::u16string percent_text_ = u"0%";
    std::u16string dots_text_ = u".";
    int32_t bar_position_ = 0;
    int active_timer_ = 0;
    bool shown_ = false;
    bool draws_line_ = false;
    bool owns_signals_ = false;
    bool ended_ = false;
    int end_code_ = 0;
    int32_t closing_status_ = 0;
    int cancel_signal_ = 0;
};
