// The diagnostic channel: plain lines on standard output.
#pragma once

namespace platform {

// Writes the bytes to standard output as they stand.
void WriteStdout(const char* text);

}  // namespace platform
