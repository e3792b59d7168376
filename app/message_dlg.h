// The message display: one text under a title, with one button and an error
// or information icon.  On the console it is one block on standard error,
// "<title>: <text>", the text's CR LF printed as a line break; nothing waits
// for a key.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int32_t kIconError = 0;
inline constexpr int32_t kIconInformation = 1;

// The button's id: the message ends as its button does.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

class CMessageDlg {
public:
    // No parent window exists on the console; the argument is kept for the
    // callers' form.
    CMessageDlg(int32_t icon_kind, std::u16string title, std::u16string text, std::u16string button,
                const void* parent = nullptr);

    // Shows the message; the id of the button that ended it.
    int DoModal();

    // The bytes DoModal writes (UTF-8).
    static std::string ConsoleText(std::u16string_view title, std::u16string_view text);

    int32_t IconKind() const { return icon_kind_; }

private:
    int32_t icon_kind_;
    std::u16string title_;
    std::u16string text_;
    std::u16string button_;
};
