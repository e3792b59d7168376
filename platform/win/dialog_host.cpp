// Dialogs on Windows: the dialog window made from the program's dialog
// resource, run modally by the window manager, with real window timers.
// When no window can be made at all (no desktop to show it on), the dialog
// runs in the console view instead, so the run still ends with its message.
// Where standard error was handed down as a file or a pipe, the message's
// window writes the console view's text there too, as the run's end for the
// caller that redirected it.
#include <windows.h>
// The common controls' header needs the types of windows.h before it.
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/console_dialog.h"
#include "platform/dialog.h"
#include "resources/dialogs/dialog_ids.h"

namespace platform {

namespace {

static_assert(sizeof(wchar_t) == sizeof(char16_t));

// The standard resolution, at which MoveItem's pixels are given.
constexpr int kStandardDpi = 96;

std::wstring Wide(std::u16string_view text) {
    return std::wstring(text.begin(), text.end());
}

// The template gives no position, so the window would open at the screen's
// corner: it is placed in the middle of its monitor's work area (the screen
// without the taskbar) instead, its size unchanged.  A window larger than
// the work area keeps its caption on it.
void CentreOnWorkArea(HWND window) {
    RECT frame{};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!::GetWindowRect(window, &frame) ||
        !::GetMonitorInfoW(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) {
        return;
    }
    const RECT& work = monitor.rcWork;
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    const int left = std::max(work.left, work.left + (work.right - work.left - width) / 2);
    const int top = std::max(work.top, work.top + (work.bottom - work.top - height) / 2);
    ::SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

class WindowView : public DialogView {
public:
    explicit WindowView(CDialog& dialog) : dialog_(dialog) {}

    CDialog& Dialog() { return dialog_; }
    bool Opened() const { return window_ != nullptr; }

    void Open(HWND window) {
        window_ = window;
        dpi_ = kStandardDpi;
        if (HDC dc = ::GetDC(window)) {
            dpi_ = ::GetDeviceCaps(dc, LOGPIXELSY);
            ::ReleaseDC(window, dc);
        }
        if (HICON icon =
                ::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_TABULON_ICON))) {
            ::SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
            ::SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
        }
        CentreOnWorkArea(window);
        dialog_.SetView(this);
    }

    void TitleChanged() override { ::SetWindowTextW(window_, Wide(dialog_.GetTitle()).c_str()); }

    void ItemTextChanged(int control_id) override {
        ::SetDlgItemTextW(window_, control_id, Wide(dialog_.GetItemText(control_id)).c_str());
    }

    void ItemShownChanged(int control_id) override {
        if (HWND item = ::GetDlgItem(window_, control_id)) {
            ::ShowWindow(item, dialog_.IsItemShown(control_id) ? SW_SHOW : SW_HIDE);
        }
    }

    void ItemMoved(int control_id, int x, int y, int width, int height) override {
        if (HWND item = ::GetDlgItem(window_, control_id)) {
            ::MoveWindow(item, Scaled(x), Scaled(y), Scaled(width), Scaled(height), TRUE);
        }
    }

    void BarChanged(int control_id) override {
        if (HWND item = ::GetDlgItem(window_, control_id)) {
            const CDialog::Bar bar = dialog_.GetBar(control_id);
            ::SendMessageW(item, PBM_SETRANGE32, static_cast<WPARAM>(bar.low),
                           static_cast<LPARAM>(bar.high));
            ::SendMessageW(item, PBM_SETPOS, static_cast<WPARAM>(bar.pos), 0);
        }
    }

    void ShownChanged() override { ::ShowWindow(window_, dialog_.IsShown() ? SW_SHOW : SW_HIDE); }

    void TimerSet(uintptr_t timer_id) override {
        ::SetTimer(window_, timer_id, dialog_.TimerPeriod(timer_id), nullptr);
    }

    void TimerKilled(uintptr_t timer_id) override { ::KillTimer(window_, timer_id); }

    void Ended() override { ::EndDialog(window_, dialog_.EndCode()); }

private:
    int Scaled(int pixels) const { return ::MulDiv(pixels, dpi_, kStandardDpi); }

    CDialog& dialog_;
    HWND window_ = nullptr;
    int dpi_ = kStandardDpi;
};

// True when standard error is a file or a pipe ("2> err.txt", "2>&1 | more");
// not a console, where the window says it all.
bool StderrIsRedirected() {
    const HANDLE err = ::GetStdHandle(STD_ERROR_HANDLE);
    if (err == nullptr || err == INVALID_HANDLE_VALUE) {
        return false;
    }
    const DWORD type = ::GetFileType(err);
    return type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE;
}

INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_INITDIALOG) {
        auto* view = reinterpret_cast<WindowView*>(lparam);
        ::SetWindowLongPtrW(window, DWLP_USER, reinterpret_cast<LONG_PTR>(view));
        view->Open(window);
        CDialog& dialog = view->Dialog();
        const bool default_focus = dialog.OnInitDialog();
        // Once its texts are set, as the window opens.
        if (dialog.ResourceId() == IDD_MESSAGE_DLG && StderrIsRedirected()) {
            WriteMessageText(dialog);
        }
        return default_focus ? TRUE : FALSE;
    }
    auto* view = reinterpret_cast<WindowView*>(::GetWindowLongPtrW(window, DWLP_USER));
    if (!view || view->Dialog().Ended()) {
        return FALSE;
    }
    switch (message) {
        case WM_TIMER:
            view->Dialog().OnTimer(static_cast<uintptr_t>(wparam));
            return TRUE;
        case WM_COMMAND:
            // Button 2 and the Escape key give the Cancel command; the Enter
            // key the focused button's command, or OK.
            if (LOWORD(wparam) == IDOK) {
                view->Dialog().OnOK();
                return TRUE;
            }
            if (LOWORD(wparam) == IDCANCEL) {
                view->Dialog().OnCancel();
                return TRUE;
            }
            return FALSE;
        case WM_CLOSE:  // the close box
            view->Dialog().OnCancel();
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

void InitCommonControls() {
    INITCOMMONCONTROLSEX classes{};
    classes.dwSize = sizeof classes;
    classes.dwICC = 0xFF;  // every standard control class, the progress bar among them
    ::InitCommonControlsEx(&classes);
}

int RunDialogModal(CDialog& dialog) {
    WindowView view(dialog);
    const INT_PTR code =
        ::DialogBoxParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(dialog.ResourceId()),
                          nullptr, &DialogProc, reinterpret_cast<LPARAM>(&view));
    dialog.SetView(nullptr);
    if (!view.Opened()) {
        // No window was made (no desktop, or no resource in this program).
        return RunConsoleDialog(dialog);
    }
    return code == -1 ? dialog.EndCode() : static_cast<int>(code);
}

}  // namespace platform
