#include "platform/console.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace platform {

namespace {

void WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            return;  // nothing more can be shown; the run goes on
        }
    }
}

// Columns of the terminal on standard error, or 0 when unknown.
size_t TerminalColumns() {
    struct winsize ws {};
    if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &ws) == 0) {
        return ws.ws_col;
    }
    return 0;
}

// The leading part of the text that fills at most `columns` code points.
std::string_view CutToColumns(std::string_view utf8, size_t columns) {
    size_t points = 0;
    for (size_t i = 0; i < utf8.size(); ++i) {
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
            if (points == columns) {
                return utf8.substr(0, i);
            }
            ++points;
        }
    }
    return utf8;
}

}  // namespace

bool StderrIsTerminal() {
    return ::isatty(STDERR_FILENO) == 1;
}

void WriteStderr(std::string_view utf8) {
    WriteAll(STDERR_FILENO, utf8);
}

void DrawStatusLine(std::string_view utf8) {
    const size_t columns = TerminalColumns();
    if (columns > 1) {
        // One column is left free so the cursor never wraps to a new row.
        utf8 = CutToColumns(utf8, columns - 1);
    }
    std::string line;
    line.reserve(utf8.size() + 8);
    line += '\r';
    line += utf8;
    line += "\x1b[K";
    WriteAll(STDERR_FILENO, line);
}

void ClearStatusLine() {
    WriteAll(STDERR_FILENO, "\r\x1b[K");
}

}  // namespace platform
