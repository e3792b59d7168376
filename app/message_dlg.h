// The message dialog: one text under a title, with one button (id 2, whose
// command ends the dialog) and an error or an information icon.  It closes
// the run with its result, and tells of an unusable settings file.
#pragma once

#include <cstdint>
#include <string>

#include "platform/dialog.h"

inline constexpr int32_t kIconError = 0;
inline constexpr int32_t kIconInformation = 1;

class CMessageDlg : public CDialogEx {
public:
    // Icon kind 0 shows the error icon, any other the information icon.
    // The message has no owner window.
    CMessageDlg(int32_t icon_kind, std::u16string title, std::u16string text,
                std::u16string button);

    bool OnInitDialog() override;

    int32_t IconKind() const { return icon_kind_; }

private:
    int32_t icon_kind_;
    std::u16string title_;
    std::u16string text_;
    std::u16string button_;
};
