#include "app/message_dlg.h"

#include <utility>

#include "app/global_constants.h"
#include "platform/console.h"
#include "platform/host_file.h"
#include "platform/process.h"

CMessageDlg::CMessageDlg(int32_t icon_kind, std::u16string title, std::u16string text,
                         std::u16string button, const void* /*parent*/)
    : icon_kind_(icon_kind),
      title_(std::move(title)),
      text_(std::move(text)),
      button_(std::move(button)) {}

int CMessageDlg::DoModal() {
    // The message is the last line a reader of both streams sees.
    platform::FlushStdout();
    platform::WriteStderr(ConsoleText(title_, text_));
    return kIdCancel;  // the one button (id 2) ends the message
}

std::string CMessageDlg::ConsoleText(std::u16string_view title, std::u16string_view text) {
    std::u16string shown(title);
    shown += u": ";
    const std::u16string_view line_break(kMessageLineBreak);
    for (size_t pos = 0; pos < text.size();) {
        const size_t at = text.find(line_break, pos);
        if (at == std::u16string_view::npos) {
            shown += text.substr(pos);
            break;
        }
        shown += text.substr(pos, at - pos);
        shown += u'\n';
        pos = at + line_break.size();
    }
    shown += u'\n';
    return platform::Utf16ToUtf8(shown);
}
