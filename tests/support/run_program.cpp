/*
 * Starts a program in a forked child and reads its output and error streams in one poll loop until
 * both end, while it may send a signal, run a callback or kill the child at the deadline.
 * Everything the child needs is prepared before the fork, and the inotify watch is set up then
 * too. A descriptor set to -1 counts as closed throughout, and that is what ends the loop. The
 * child is then reaped and its status split into exit code or signal.
 */
#include "tests/support/run_program.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// Does one read per call, so a descriptor that poll reported ready does not block. An interrupted
// read leaves it open for the next round; end of file or a real error closes it and sets it to -1,
// which RunProgram's loop counts on.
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

// Only a carriage return directly before a line feed goes: "a\r\nb\rc" becomes "a\nb\rc", and
// "\r\r\n" becomes "\r\n".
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

// The watch that sends the signal: the working directory's renames (of the
// name) or the opens of one file (any event, name empty); -1 when none is
// asked for, -2 when it cannot be made.
int StartWatch(const RunOptions& options, const std::string& dir, std::string* name) {
    // A watch needs both something to do and something to wait for.
    if ((options.signal == 0 && !options.on_watched) ||
        (options.signal_on_rename_to.empty() && options.signal_on_open_of.empty())) {
        return -1;
    }
    // Non-blocking, because WatchSaw reads until nothing is left.
    const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0) {
        return -2;
    }
    // When both names are given, the rename wins and the open is not watched.
    const bool on_rename = !options.signal_on_rename_to.empty();
    *name = on_rename ? options.signal_on_rename_to : std::string();
    const std::string path = on_rename ? dir : dir + "/" + options.signal_on_open_of;
    // The file to be opened must already exist, or the watch cannot be added and the run is given
    // up.
    if (::inotify_add_watch(fd, path.c_str(), on_rename ? IN_MOVED_TO : IN_OPEN) < 0) {
        ::close(fd);
        return -2;
    }
    return fd;
}

// Reads the watch's events; true when one of them is for the name (any, when
// the name is empty).
bool WatchSaw(int watch_fd, const std::string& name) {
    alignas(struct inotify_event) char buffer[4096];
    bool seen = false;
    ssize_t n;
    // Reads on after a match too, so that the queue is emptied.
    while ((n = ::read(watch_fd, buffer, sizeof buffer)) > 0) {
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const struct inotify_event*>(buffer + at);
            // An event without a name has len 0, and then its name field must not be read.
            seen = seen || name.empty() || (event->len > 0 && name == event->name);
            // Events vary in size: len counts the name with its padding, so a 16-byte header with
            // len 16 moves on by 32.
            at += static_cast<ssize_t>(sizeof(struct inotify_event) + event->len);
        }
    }
    return seen;
}

// The ids of "nobody" on most systems.
constexpr uid_t kAnotherUser = 65534;

}  // namespace

bool RunsAsAnotherUser() {
    return ::geteuid() == 0;
}

// A failure before or at the fork returns a run with pid 0 and exit status -1; a failed setup step
// or exec in the child shows as exit status 127.
ProgramRun RunProgram(const std::string& program, const std::filesystem::path& working_dir,
                      const RunOptions& options) {
    using Clock = std::chrono::steady_clock;
    ProgramRun run;
    int out_pipe[2];
    int err_pipe[2] = {-1, -1};
    if (::pipe2(out_pipe, O_CLOEXEC) != 0) {
        return run;
    }
    // A run given up before the start closes what it opened.
    const auto give_up = [&out_pipe, &err_pipe, &run]() {
        for (const int fd : {out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]}) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
        return run;
    };
    std::string slave_name;
    if (options.stderr_terminal) {
        err_pipe[0] = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (err_pipe[0] < 0 || ::grantpt(err_pipe[0]) != 0 || ::unlockpt(err_pipe[0]) != 0) {
            return give_up();
        }
        slave_name = ::ptsname(err_pipe[0]);
    } else if (::pipe2(err_pipe, O_CLOEXEC) != 0) {
        // Marks both ends as not open, so that give_up skips them.
        err_pipe[0] = err_pipe[1] = -1;
        return give_up();
    }
    // The reader of a pipe whose reader is gone closes before the start.
    for (const auto& [gone, read_end] :
         {std::pair{options.stdout_reader_gone, &out_pipe[0]},
          std::pair{options.stderr_reader_gone && !options.stderr_terminal, &err_pipe[0]}}) {
        if (gone) {
            ::close(*read_end);
            *read_end = -1;
        }
    }
    const std::string dir = working_dir.string();
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : options.arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    // Watched from before the start, so that no event is missed.
    std::string watched_name;
    int watch_fd = StartWatch(options, dir, &watched_name);
    if (watch_fd == -2) {
        return give_up();
    }
    // Kept apart from watch_fd, which goes back to -1 after the event: in a watched run the text
    // on standard error never triggers the act.
    const bool on_watch = watch_fd >= 0;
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
        // An exec keeps ignored signals ignored, so they are set back here.
        for (const int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
            ::signal(s, s == options.ignored_signal ? SIG_IGN : SIG_DFL);
        }
        // Set after the opens above, which a low limit could make fail.
        if (options.open_file_limit > 0) {
            const auto limit = static_cast<rlim_t>(options.open_file_limit);
            const struct rlimit files = {limit, limit};
            if (::setrlimit(RLIMIT_NOFILE, &files) != 0) {
                ::_exit(127);
            }
        }
        // The user id goes last: once it is given up, the process may no longer change its groups.
        if (options.as_another_user && RunsAsAnotherUser() &&
            (::setgroups(0, nullptr) != 0 || ::setgid(kAnotherUser) != 0 ||
             ::setuid(kAnotherUser) != 0)) {
            ::_exit(127);
        }
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(out_pipe[1]);
    // The parent must not keep a write end, or the streams would never reach their end.
    if (!options.stderr_terminal) {
        ::close(err_pipe[1]);
    }
    if (pid < 0) {
        for (const int fd : {out_pipe[0], err_pipe[0], watch_fd}) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
        return run;
    }
    run.pid = pid;
    int fds[2] = {out_pipe[0], err_pipe[0]};
    std::string* const into[2] = {&run.out, &run.err};
    bool acted = false;  // the signal was sent, or on_watched has run
    bool signalled = false;
    Clock::time_point signal_time;
    // With a callback no signal is sent, so seconds_after_signal stays -1.
    const auto act = [&] {
        acted = true;
        if (options.on_watched) {
            options.on_watched();
            return;
        }
        ::kill(pid, options.signal);
        signalled = true;
        signal_time = Clock::now();
    };
    const auto deadline = start + std::chrono::seconds(options.timeout_seconds);
    int status = 0;
    // With no stream to read, the end of the process ends the loop.
    const bool reads_nothing = fds[0] < 0 && fds[1] < 0;
    bool reaped = false;
    while (fds[0] >= 0 || fds[1] >= 0 || (reads_nothing && !reaped)) {
        // An empty signal_after is found at once, which leaves only the delay to wait for. On a
        // terminal, err still holds its carriage returns here.
        if (!acted && (options.signal != 0 || options.on_watched) && !on_watch &&
            run.err.find(options.signal_after) != std::string::npos &&
            Clock::now() >= start + std::chrono::milliseconds(options.signal_delay_ms)) {
            act();
        }
        // The loop goes on after the kill, to collect what is still in the streams.
        if (Clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            run.timed_out = true;
        }
        // The two streams (0, 1) and the watch (2).
        struct pollfd p[3];
        // Maps a poll slot back to its source: with standard output closed, slot 0 is standard
        // error (1) and slot 1 the watch (2).
        int which[3];
        nfds_t count = 0;
        for (int i = 0; i < 2; ++i) {
            if (fds[i] >= 0) {
                p[count] = {fds[i], POLLIN, 0};
                which[count++] = i;
            }
        }
        if (watch_fd >= 0) {
            p[count] = {watch_fd, POLLIN, 0};
            which[count++] = 2;
        }
        ::poll(p, count, 100);  // with nothing to poll, a pause
        if (reads_nothing && ::waitpid(pid, &status, WNOHANG) == pid) {
            reaped = true;
        }
        for (nfds_t i = 0; i < count; ++i) {
            // A hang-up counts as well as data, so Drain gets to see the end.
            if (p[i].revents == 0) {
                continue;
            }
            if (which[i] < 2) {
                Drain(&fds[which[i]], into[which[i]]);
            } else if (WatchSaw(watch_fd, watched_name)) {
                act();
                ::close(watch_fd);
                // Dropped after the first match, so the act happens once.
                watch_fd = -1;
            }
        }
    }
    if (watch_fd >= 0) {
        ::close(watch_fd);
    }
    // A child already reaped in the loop cannot be waited for again.
    if (!reaped) {
        ::waitpid(pid, &status, 0);
    }
    const auto end = Clock::now();
    run.seconds = std::chrono::duration<double>(end - start).count();
    if (signalled) {
        run.seconds_after_signal = std::chrono::duration<double>(end - signal_time).count();
    }
    if (WIFEXITED(status)) {
        run.exit_status = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        run.term_signal = WTERMSIG(status);
    }
    // Done on the whole text, since a CR LF pair may be split between two reads.
    if (options.stderr_terminal) {
        run.err = WithoutCarriageReturnsBeforeLineFeeds(run.err);
    }
    return run;
}
