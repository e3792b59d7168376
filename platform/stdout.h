// The diagnostic channel: plain lines on standard output.
#pragma once

namespace platform {

// Writes the text to standard output: as it stands on POSIX hosts; on
// Windows every line feed goes out as CR LF, as the C run-time's text mode
// writes it.
void WriteStdout(const char* text);

}  // namespace platform
