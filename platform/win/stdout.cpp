#include "platform/stdout.h"

#include <windows.h>

#include <cstddef>
#include <mutex>

#include "platform/process.h"
#include "platform/win/std_handle_write.h"

namespace platform {

namespace {

std::mutex g_stdout_mutex;

// Bytes handed to the handle at a time.
constexpr size_t kChunk = 512;

}  // namespace

// A GUI-subsystem program has no console of its own, but the handle a parent
// handed down (a redirection to a file or a pipe) is there: the lines go to
// it directly, unbuffered, so nothing waits in the process at its end.  They
// are written as a text-mode stream of the C run-time writes them: every
// line feed becomes CR LF, so a log reads as lines in every Windows tool.
void WriteStdout(const char* text) {
    const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
    if (out == nullptr || out == INVALID_HANDLE_VALUE || text == nullptr) {
        return;
    }
    std::lock_guard<std::mutex> guard(g_stdout_mutex);
    char chunk[kChunk];
    size_t used = 0;
    for (const char* at = text; *at != '\0'; ++at) {
        if (used + 2 > kChunk) {
            if (!WriteWhole(out, chunk, used)) {
                return;  // nothing more can be shown; the run goes on
            }
            used = 0;
        }
        if (*at == '\n') {
            chunk[used++] = '\r';
        }
        chunk[used++] = *at;
    }
    WriteWhole(out, chunk, used);
}

void FlushStdout() {
    // Nothing is buffered: every line went to the handle as it was written.
}

}  // namespace platform
