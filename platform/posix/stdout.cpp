#include "platform/stdout.h"

#include <cstdio>

#include "platform/process.h"

namespace platform {

// A reader that has gone takes nothing: with SIGPIPE ignored
// (platform/signals.h), the stream's write to the pipe fails and the stream
// drops what it held; the run goes on, as nothing it shows here is part of
// its result.
void WriteStdout(const char* text) {
    std::fputs(text, stdout);
}

void FlushStdout() {
    std::fflush(stdout);
}

}  // namespace platform
