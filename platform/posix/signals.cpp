#include "platform/signals.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/eventfd.h>
#endif

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <thread>

#include "platform/process.h"

namespace platform {

namespace {

std::atomic<int> g_pending{0};
// The handler writes here so that the waiting loop wakes at once; the loop
// polls and drains the read end.  On Linux both ends are one event counter
// (one descriptor, cheaper to make than a pipe); elsewhere a pipe.
std::atomic<int> g_wake_write{-1};
int g_wake_read = -1;
bool g_installed = false;

#if defined(__linux__)
using WakeUnit = uint64_t;  // an event counter is written and read in 8-byte units
#else
using WakeUnit = char;
#endif

// Makes the wake descriptors (non-blocking, closed on exec); false on failure.
bool MakeWake() {
#if defined(__linux__)
    const int fd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (fd < 0) {
        return false;
    }
    g_wake_read = fd;
    g_wake_write.store(fd);
#else
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
        return false;
    }
    g_wake_read = fds[0];
    g_wake_write.store(fds[1]);
#endif
    return true;
}

// Async-signal-safe: one write of one unit.
void WriteWake() {
    const int fd = g_wake_write.load();
    if (fd >= 0) {
        const WakeUnit unit = 1;
        [[maybe_unused]] const ssize_t ignored = ::write(fd, &unit, sizeof unit);
    }
}

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

static_assert(std::atomic<int>::is_always_lock_free);

void OnCancelSignal(int signal_number) {
    const int saved_errno = errno;
    int expected = 0;
    g_pending.compare_exchange_strong(expected, signal_number);
    WriteWake();
    errno = saved_errno;
}

void SetAction(int signal_number, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signal_number, &action, nullptr);
}

}  // namespace

void IgnoreGoneReaders() {
    SetAction(SIGPIPE, SIG_IGN);
}

bool InstallCancelSignals() {
    if (g_installed) {
        return true;
    }
    if (g_wake_read < 0 && !MakeWake()) {
        return false;
    }
    for (int s : kSignals) {
        // A signal the process was started with ignored (a run under nohup,
        // a background job of a shell without job control) stays ignored:
        // whoever started it said that signal is not meant for it.
        struct sigaction current {};
        if (::sigaction(s, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) {
            continue;
        }
        SetAction(s, OnCancelSignal);
    }
    g_installed = true;
    return true;
}

int WaitForCancelSignal(int timeout_ms) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms < 0 ? 0 : timeout_ms);
    while (true) {
        if (const int pending = g_pending.load()) {
            return pending;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            return 0;
        }
        if (g_wake_read < 0) {
            std::this_thread::sleep_for(left);
            continue;
        }
        struct pollfd pfd {};
        pfd.fd = g_wake_read;
        pfd.events = POLLIN;
        const int ready = ::poll(&pfd, 1, static_cast<int>(left.count()));
        if (ready > 0) {
            WakeUnit drain[16 / sizeof(WakeUnit)];
            while (::read(g_wake_read, drain, sizeof drain) > 0) {
            }
            return g_pending.load();
        }
    }
}

void WakeCancelWait() {
    WriteWake();
}

int PendingCancelSignal() {
    return g_pending.load();
}

void RunWithCancelSignalsBlocked(void (*step)(void* context), void* context) {
    sigset_t block, previous;
    sigemptyset(&block);
    for (int s : kSignals) {
        sigaddset(&block, s);
    }
    ::pthread_sigmask(SIG_BLOCK, &block, &previous);
    step(context);
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

void RaiseWithDefaultAction(int signal_number) {
    FlushStdout();
    SetAction(signal_number, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal_number);
    ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(signal_number);
    // A signal whose default action does not end the process: end it all the same.
    ExitProcessNow(128 + signal_number);
}

}  // namespace platform
