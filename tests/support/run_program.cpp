#include "tests/support/run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace {

void Drain(int* fd, std::string* into) {
    char buffer[65536];
    const ssize_t n = ::read(*fd, buffer, sizeof buffer);
    if (n > 0) {
        into->append(buffer, static_cast<size_t>(n));
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        ::close(*fd);  // a pseudo-terminal reports EIO once its last writer is gone
        *fd = -1;
    }
}

std::string WithoutCarriageReturnsBeforeLineFeeds(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            continue;
        }
        out += text[i];
    }
    return out;
}

}  // namespace

ProgramRun RunProgram(const std::string& program, const std::filesystem::path& working_dir,
                      const RunOptions& options) {
    using Clock = std::chrono::steady_clock;
    ProgramRun run;
    int out_pipe[2];
    int err_pipe[2] = {-1, -1};
    if (::pipe2(out_pipe, O_CLOEXEC) != 0) {
        return run;
    }
    std::string slave_name;
    if (options.stderr_terminal) {
        err_pipe[0] = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (err_pipe[0] < 0 || ::grantpt(err_pipe[0]) != 0 || ::unlockpt(err_pipe[0]) != 0) {
            return run;
        }
        slave_name = ::ptsname(err_pipe[0]);
    } else if (::pipe2(err_pipe, O_CLOEXEC) != 0) {
        return run;
    }
    const std::string dir = working_dir.string();
    const auto start = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        int err_fd = err_pipe[1];
        if (options.stderr_terminal) {
            err_fd = ::open(slave_name.c_str(), O_RDWR | O_NOCTTY);
        }
        const int null_fd = ::open("/dev/null", O_RDONLY);
        if (err_fd < 0 || null_fd < 0 || ::chdir(dir.c_str()) != 0) {
            ::_exit(127);
        }
        ::dup2(null_fd, 0);
        ::dup2(out_pipe[1], 1);
        ::dup2(err_fd, 2);
        // The test process may ignore or block signals; the program starts clean.
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::signal(SIGINT, SIG_DFL);
        ::signal(SIGTERM, SIG_DFL);
        ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out_pipe[1]);
    if (!options.stderr_terminal) {
        ::close(err_pipe[1]);
    }
    if (pid < 0) {
        ::close(out_pipe[0]);
        ::close(err_pipe[0]);
        return run;
    }
    int fds[2] = {out_pipe[0], err_pipe[0]};
    bool signalled = false;
    const auto deadline = start + std::chrono::seconds(options.timeout_seconds);
    int status = 0;
    while (fds[0] >= 0 || fds[1] >= 0) {
        if (!signalled && options.signal != 0 &&
            run.err.find(options.signal_after) != std::string::npos &&
            Clock::now() >= start + std::chrono::milliseconds(options.signal_delay_ms)) {
            ::kill(pid, options.signal);
            signalled = true;
        }
        if (Clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            run.timed_out = true;
        }
        struct pollfd p[2];
        nfds_t count = 0;
        for (int fd : fds) {
            if (fd >= 0) {
                p[count].fd = fd;
                p[count].events = POLLIN;
                ++count;
            }
        }
        ::poll(p, count, 100);
        for (nfds_t i = 0; i < count; ++i) {
            if (p[i].revents != 0) {
                Drain(p[i].fd == fds[0] ? &fds[0] : &fds[1],
                      p[i].fd == fds[0] ? &run.out : &run.err);
            }
        }
    }
    ::waitpid(pid, &status, 0);
    run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (WIFEXITED(status)) {
        run.exit_status = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        run.term_signal = WTERMSIG(status);
    }
    if (options.stderr_terminal) {
        run.err = WithoutCarriageReturnsBeforeLineFeeds(run.err);
    }
    return run;
}
