#include "platform/signals.h"

#include <windows.h>

#include <atomic>
#include <csignal>

#include "platform/process.h"

namespace platform {

namespace {

// A cancel ends the run with the status of an interrupt on a POSIX host.
constexpr int kCancelSignal = SIGINT;

std::atomic<int> g_pending{0};
// Set by a cancel and by WakeCancelWait; the waiting loop wakes at once.
HANDLE g_wake = nullptr;
bool g_installed = false;

void Cancel(int signal_number) {
    int expected = 0;
    g_pending.compare_exchange_strong(expected, signal_number);
    if (g_wake != nullptr) {
        ::SetEvent(g_wake);
    }
}

// Ctrl+C, Ctrl+Break and the closing of a console the program was started
// from are the Cancel button.
BOOL WINAPI OnConsoleControl(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
        case CTRL_CLOSE_EVENT:
            Cancel(kCancelSignal);
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

void IgnoreGoneReaders() {
    // No signal: a write to a pipe whose reader has gone fails (ERROR_NO_DATA,
    // ERROR_BROKEN_PIPE), and the writers drop its lines.
}

bool InstallCancelSignals() {
    if (g_installed) {
        return true;
    }
    if (g_wake == nullptr) {
        g_wake = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
        if (g_wake == nullptr) {
            return false;
        }
    }
    ::SetConsoleCtrlHandler(OnConsoleControl, TRUE);
    g_installed = true;
    return true;
}

int WaitForCancelSignal(int timeout_ms) {
    if (const int pending = g_pending.load()) {
        return pending;
    }
    if (g_wake == nullptr) {
        ::Sleep(timeout_ms > 0 ? static_cast<DWORD>(timeout_ms) : 0);
        return 0;
    }
    ::WaitForSingleObject(g_wake, timeout_ms > 0 ? static_cast<DWORD>(timeout_ms) : 0);
    return g_pending.load();
}

void WakeCancelWait() {
    if (g_wake != nullptr) {
        ::SetEvent(g_wake);
    }
}

int PendingCancelSignal() {
    return g_pending.load();
}

void RunWithCancelSignalsBlocked(void (*step)(void* context), void* context) {
    // A cancel is an event of the process, never delivered to a thread.
    step(context);
}

void RaiseWithDefaultAction(int signal_number) {
    // The status a POSIX shell shows for a run ended by the signal.
    ExitProcessNow(128 + signal_number);
}

}  // namespace platform
