#include "platform/stdout.h"

#include <windows.h>

#include <cstring>
#include <mutex>

#include "platform/process.h"

namespace platform {

namespace {

std::mutex g_stdout_mutex;

}  // namespace

// A GUI-subsystem program has no console of its own, but the handle a parent
// handed down (a redirection to a file or a pipe) is there: the lines go to
// it directly, unbuffered, so nothing waits in the process at its end.
void WriteStdout(const char* text) {
    const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
    if (out == nullptr || out == INVALID_HANDLE_VALUE || text == nullptr) {
        return;
    }
    std::lock_guard<std::mutex> guard(g_stdout_mutex);
    const char* at = text;
    size_t left = std::strlen(text);
    while (left > 0) {
        DWORD put = 0;
        if (!::WriteFile(out, at, static_cast<DWORD>(left), &put, nullptr) || put == 0) {
            return;  // nothing more can be shown; the run goes on
        }
        at += put;
        left -= put;
    }
}

void FlushStdout() {
    // Nothing is buffered: every line went to the handle as it was written.
}

}  // namespace platform
