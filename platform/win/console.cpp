#include "platform/console.h"

#include <windows.h>

#include "platform/win/std_handle_write.h"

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
    // What the handle does not take is dropped; the run goes on.
    WriteWhole(err, utf8.data(), utf8.size());
}

void DrawStatusLine(std::string_view /*utf8*/) {}

void ClearStatusLine() {}

}  // namespace platform
