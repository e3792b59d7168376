/*
 * Prints diagnostic lines on standard output and ends the process, either for a fatal error or for
 * a restart. What it needs from higher layers comes through three atomic hook pointers, each null
 * until installed and tested before it is called. A fatal report notes its cause first, then
 * passes through the banner and the end sayer to the exit.
 */
#include "foundation/base/error_report.h"

#include <atomic>
#include <cstdio>
#include <cstring>

#include "foundation/base/run_notes.h"
#include "platform/process.h"
#include "platform/stdout.h"

namespace {

std::atomic<RestartWordWriter> g_restart_writer{nullptr};
std::atomic<CurrentTaskNamer> g_task_namer{nullptr};
std::atomic<ImmediateEndSayer> g_end_sayer{nullptr};

constexpr size_t kMessageWidth = 39;
constexpr size_t kTaskNameWidth = 32;

// Taken out before it runs, so that an end inside it cannot come back to it.
void SayImmediateEnd(int status) {
    if (const ImmediateEndSayer sayer = g_end_sayer.exchange(nullptr)) {
        sayer(status);
    }
}

}  // namespace

void SetImmediateEndSayer(ImmediateEndSayer sayer) {
    g_end_sayer.store(sayer);
}

void SetCurrentTaskNamer(CurrentTaskNamer namer) {
    g_task_namer.store(namer);
}

void PrintLine(const char* text) {
    platform::WriteStdout(text);
    platform::WriteStdout("\n");
}

void ReportError(const char* message, int32_t value, bool fatal) {
    if (fatal) {
        // Its line is not printed: the end says it.
        char cause[192];
        std::snprintf(cause, sizeof cause, "a fatal error ended the run (%.120s:%d)",
                      message == nullptr ? "" : message, static_cast<int>(value));
        run_notes::NoteEndCause("", cause);
        fatalError();
    }
    char task[kTaskNameWidth + 1] = "Unknown";
    if (const CurrentTaskNamer namer = g_task_namer.load()) {
        namer(task, sizeof task);
    }
    // The 32 spare bytes cover the rest at its longest: two colons, a value of 11 characters such
    // as -2147483648, the line feed and the terminator, 15 in all.
    char line[kMessageWidth + kTaskNameWidth + 32];
    std::snprintf(line, sizeof line, "%.39s:%d:%s\n", message == nullptr ? "" : message,
                  static_cast<int>(value), task);
    // The line already ends in a line feed and PrintLine adds another, which makes the empty line
    // after each report.
    PrintLine(line);
}

void fatalError() {
    static const char kDashes[] = "---------------------------------------\n";
    platform::WriteStdout(kDashes);
    platform::WriteStdout("fatalError Called\n");
    platform::WriteStdout(kDashes);
    SayImmediateEnd(kFatalExitStatus);
    platform::ExitProcess(kFatalExitStatus);
}

void SetRestartWordWriter(RestartWordWriter writer) {
    g_restart_writer.store(writer);
}

void RequestRestart(uint32_t code) {
    if (RestartWordWriter writer = g_restart_writer.load()) {
        // The top bit keeps the word from being zero even for code 0; code 5 goes out as
        // 0x80000005.
        writer(code | 0x80000000u);
    }
    SayImmediateEnd(kRestartExitStatus);
    platform::ExitProcessNow(kRestartExitStatus);
}
