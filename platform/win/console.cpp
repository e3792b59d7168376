#include "platform/console.h"

#include <windows.h>

namespace platform {

// The program's own window shows the progress; what reaches standard error
// is only the text of the closing message, for a caller that redirected it.

bool StderrIsTerminal() {
    return false;
}

void WriteStderr(std::string_view utf8) {
    const HANDLE err = ::GetStdHandle(STD_ERROR_HANDLE);
    if (err == nullptr || err == INVALID_HANDLE_VALUE) {
        return;
    }
    while (!utf8.empty()) {
        DWORD put = 0;
        if (!::WriteFile(err, utf8.data(), static_cast<DWORD>(utf8.size()), &put, nullptr) ||
            put == 0) {
            return;  // nothing more can be shown; the run goes on
        }
        utf8.remove_prefix(put);
    }
}

void DrawStatusLine(std::string_view /*utf8*/) {}

void ClearStatusLine() {}

}  // namespace platform
