/*
 * Holds the icon kind and the three texts from construction until the dialog opens, when
 * OnInitDialog moves them into the controls.
 */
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
                         std::u16string button)
    : CDialogEx(IDD_MESSAGE_DLG),
      icon_kind_(icon_kind),
      title_(std::move(title)),
      text_(std::move(text)),
      button_(std::move(button)) {}

bool CMessageDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    // Both icons get the same rectangle, so exactly one may be visible; the two ShowItem calls
    // below take opposite values of one flag to keep it so.
    MoveItem(IDC_ERROR_ICON, kIconX, kIconY, kIconWidth, kIconHeight);
    MoveItem(IDC_INFORMATION_ICON, kIconX, kIconY, kIconWidth, kIconHeight);
    SetTitle(title_);
    const bool error = icon_kind_ == kIconError;
    ShowItem(IDC_INFORMATION_ICON, !error);
    ShowItem(IDC_ERROR_ICON, error);
    SetItemText(IDC_MESSAGE_TEXT, text_);
    SetItemText(IDC_DIALOG_BUTTON, button_);
    return true;
}
