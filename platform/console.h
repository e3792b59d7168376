// The console side of the dialogs: standard error carries the progress line
// (only while it is a terminal) and the closing message, in UTF-8.
#pragma once

#include <string_view>

namespace platform {

bool StderrIsTerminal();

// Writes the bytes to standard error as they stand.
void WriteStderr(std::string_view utf8);

// Redraws the one status line in place: carriage return, the text (cut to
// the terminal's width) and clear-to-end-of-line.
void DrawStatusLine(std::string_view utf8);

// Removes the status line and leaves the cursor at the start of its row.
void ClearStatusLine();

}  // namespace platform
