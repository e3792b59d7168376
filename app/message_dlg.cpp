#include "app/message_dlg.h"

#include <utility>

#include "resources/dialogs/dialog_ids.h"

namespace {

// Where both icons sit in the client area, in pixels.
constexpr int kIconX = 15;
constexpr int kIconY = 10;
constexpr int kIconWidth = 33;
constexpr int kIconHeight = 30;

}  // namespace

CMessageDlg::CMessageDlg(int32_t icon_kind, std::u16string title, std::u16string text,
                         std::u16string button, CDialog* parent)
    : CDialogEx(IDD_MESSAGE_DLG, parent),
      icon_kind_(icon_kind),
      title_(std::move(title)),
      text_(std::move(text)),
      button_(std::move(button)) {}

bool CMessageDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    MoveDlgItem(IDC_ERROR_ICON, kIconX, kIconY, kIconWidth, kIconHeight);
    MoveDlgItem(IDC_INFORMATION_ICON, kIconX, kIconY, kIconWidth, kIconHeight);
    SetWindowText(title_);
    const bool error = icon_kind_ == kIconError;
    ShowDlgItem(IDC_INFORMATION_ICON, !error);
    ShowDlgItem(IDC_ERROR_ICON, error);
    SetDlgItemText(IDC_MESSAGE_TEXT, text_);
    SetDlgItemText(IDC_DIALOG_BUTTON, button_);
    return true;
}
