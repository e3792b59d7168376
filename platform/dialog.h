// A small modal-dialog layer: a dialog made from one of the program's dialog
// resources, its controls addressed by their ids, window timers, and the ends
// of a modal run.  A dialog class of the program derives from CDialog (or
// CDialogEx), overrides the handlers and calls the setters; the host draws.
//
// The dialog keeps what it was last told (title, control texts, which
// controls are shown, the bars' positions, the timers set), so its state can
// be read with or without a window, and a handler can be called directly.
// While DoModal runs, every change also reaches the host's view:
// - Windows: the dialog window itself, made from the dialog resource, with
//   its timers; when no window can be made (no desktop), the console view;
// - elsewhere: the console view (platform/console_dialog.h).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

// The ids a modal run ends with (and the ids of the buttons that end it).
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

namespace platform {

class DialogView;

// Registers every standard control class (the progress bar among them)
// before the first dialog opens.
void InitCommonControls();

}  // namespace platform

class CDialog {
public:
    // A dialog on the dialog resource, with no owner window.
    explicit CDialog(int resource_id);
    virtual ~CDialog();
    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;

    // Opens the dialog and runs it until EndDialog; EndDialog's code.
    int DoModal();

    // Called once the controls exist; true leaves the focus to the dialog.
    virtual bool OnInitDialog() { return true; }
    // A timer set by SetTimer fell due.
    virtual void OnTimer(uintptr_t /*timer_id*/) {}
    // The OK command (the Enter key): ends with kIdOk.
    virtual void OnOK() { EndDialog(kIdOk); }
    // The Cancel command (button 2, the Escape key, the close box): ends with
    // kIdCancel.
    virtual void OnCancel() { EndDialog(kIdCancel); }
    // A cancel while nothing of the dialog is shown to anyone (a cancel
    // signal on a console without a terminal): the Cancel command, unless
    // the dialog lets work that has already ended stand.
    virtual void OnCancelUnseen() { OnCancel(); }
    // The console view's idle kick, after each of its waits and before the
    // timers that fell due: the dialog may act on what changed meanwhile
    // (work on another thread that ended wakes the wait) rather than at its
    // next timer.  True when it changed what the dialog shows.  A dialog
    // window, with its window timers, is not kicked.
    virtual bool OnKickIdle() { return false; }

    int ResourceId() const { return resource_id_; }

    // What the dialog was last told.
    const std::u16string& GetTitle() const { return title_; }
    std::u16string GetItemText(int control_id) const;
    // Controls are shown until hidden.
    bool IsItemShown(int control_id) const;
    bool IsShown() const { return shown_; }
    bool IsTimerSet(uintptr_t timer_id) const { return timers_.count(timer_id) != 0; }
    // The period of a timer set, in milliseconds (0 when not set).
    uint32_t TimerPeriod(uintptr_t timer_id) const;
    bool Ended() const { return ended_; }
    int EndCode() const { return end_code_; }

    // The signal (SIGINT, SIGTERM, SIGHUP) that cancelled a console run, or
    // 0; the console view records it before it calls OnCancel.
    int CancelSignal() const { return cancel_signal_; }
    void SetCancelSignal(int signal_number) { cancel_signal_ = signal_number; }

    // The bar of a progress control (0..100 until a range is set).
    struct Bar {
        int32_t low = 0;
        int32_t high = 100;
        int32_t pos = 0;
    };
    Bar GetBar(int control_id) const;

    // The host's view while DoModal runs (none otherwise).
    void SetView(platform::DialogView* view) { view_ = view; }

protected:
    void EndDialog(int code);
    void SetTimer(uintptr_t timer_id, uint32_t elapse_ms);
    void KillTimer(uintptr_t timer_id);
    void SetTitle(std::u16string_view text);
    void SetItemText(int control_id, std::u16string_view text);
    void ShowItem(int control_id, bool show);
    // Moves a control to a place of the client area, in pixels at the
    // standard resolution (96 dots per inch; scaled to the display's).
    void MoveItem(int control_id, int x, int y, int width, int height);
    // Shows or hides the dialog window.
    void ShowWindow(bool show);

private:
    friend class CProgressCtrl;

    struct Item {
        std::u16string text;
        bool shown = true;
    };

    void SetBar(int control_id, const Bar& bar);

    int resource_id_;
    platform::DialogView* view_ = nullptr;
    std::u16string title_;
    std::map<int, Item> items_;
    std::map<int, Bar> bars_;
    std::map<uintptr_t, uint32_t> timers_;
    bool shown_ = true;
    bool ended_ = false;
    int end_code_ = 0;
    int cancel_signal_ = 0;
};

// The dialog with the newer frame's look; the same behaviour.
class CDialogEx : public CDialog {
public:
    using CDialog::CDialog;
};

// A progress bar of a dialog, bound to its control id.
class CProgressCtrl {
public:
    // Binds the control (the dialog's data exchange).
    void Attach(CDialog& dialog, int control_id);

    void SetRange(int32_t low, int32_t high);
    void SetPos(int32_t pos);
    int32_t GetPos() const;

private:
    CDialog* dialog_ = nullptr;
    int control_id_ = 0;
};

namespace platform {

// The host's side of an open dialog: it shows each change as it comes.
class DialogView {
public:
    virtual ~DialogView() = default;
    virtual void TitleChanged() {}
    virtual void ItemTextChanged(int /*control_id*/) {}
    virtual void ItemShownChanged(int /*control_id*/) {}
    virtual void ItemMoved(int /*control_id*/, int /*x*/, int /*y*/, int /*width*/,
                           int /*height*/) {}
    virtual void BarChanged(int /*control_id*/) {}
    virtual void ShownChanged() {}
    virtual void TimerSet(uintptr_t /*timer_id*/) {}
    virtual void TimerKilled(uintptr_t /*timer_id*/) {}
    virtual void Ended() {}
};

// Runs the dialog modally on this host (the body of CDialog::DoModal).
int RunDialogModal(CDialog& dialog);

}  // namespace platform
