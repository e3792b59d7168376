#include "tests/support/traced_run.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

bool TracingAvailable() {
#if defined(__x86_64__)
    return true;
#else
    return false;
#endif
}

namespace {

// The system call a thread in a system-call stop is at, and whether it is
// its entry (the result register still holds -ENOSYS there); with on_file,
// whether its first argument is a descriptor of a path that ends so.
// *file is that descriptor's path (empty when it is none).
bool AtEntryOf(pid_t thread, long system_call, const std::string& on_file, std::string* file) {
#if defined(__x86_64__)
    struct user_regs_struct regs {};
    if (::ptrace(PTRACE_GETREGS, thread, nullptr, &regs) != 0) {
        return false;
    }
    if (static_cast<long>(regs.orig_rax) != system_call || static_cast<long>(regs.rax) != -ENOSYS) {
        return false;
    }
    std::error_code failed;
    const std::string path =
        std::filesystem::read_symlink("/proc/" + std::to_string(thread) + "/fd/" +
                                          std::to_string(static_cast<long>(regs.rdi)),
                                      failed)
            .string();
    *file = failed ? std::string() : path;
    if (on_file.empty()) {
        return true;
    }
    return !failed && path.size() >= on_file.size() &&
           path.compare(path.size() - on_file.size(), on_file.size(), on_file) == 0;
#else
    (void)thread;
    (void)system_call;
    (void)on_file;
    (void)file;
    return false;
#endif
}

}  // namespace

TracedRun RunHeldAtSystemCall(const std::string& program, const std::filesystem::path& working_dir,
                              long system_call, const std::function<void(int process)>& at_call,
                              int timeout_seconds, const std::string& on_file) {
    TracedRun run;
    const std::filesystem::path err_file =
        working_dir.parent_path() / (working_dir.filename().string() + ".traced-err");
    const std::string dir = working_dir.string();
    const std::string err_name = err_file.string();
    // A program that stays traced to its end cannot have its threads
    // stopped by the leak checker of a sanitizer build (it traces them
    // itself): the check is left out of these runs.  Made before the fork,
    // which allows no allocation in the child.
    std::vector<std::string> environment;
    std::string asan_options = "ASAN_OPTIONS=";
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        if (text.rfind(asan_options, 0) == 0) {
            asan_options = text + ":";
        } else {
            environment.push_back(text);
        }
    }
    environment.push_back(asan_options + "detect_leaks=0");
    std::vector<char*> envp;
    for (std::string& text : environment) {
        envp.push_back(text.data());
    }
    envp.push_back(nullptr);
    char* const argv[] = {const_cast<char*>(program.c_str()), nullptr};
    const pid_t pid = ::fork();
    if (pid < 0) {
        return run;
    }
    if (pid == 0) {
        const int null_fd = ::open("/dev/null", O_RDWR);
        const int err_fd = ::open(err_name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (null_fd < 0 || err_fd < 0 || ::chdir(dir.c_str()) != 0) {
            ::_exit(127);
        }
        ::dup2(null_fd, 0);
        ::dup2(null_fd, 1);
        ::dup2(err_fd, 2);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) {
            ::_exit(126);
        }
        ::raise(SIGSTOP);
        ::execve(program.c_str(), argv, envp.data());
        ::_exit(127);
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status)) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return run;
    }
    ::ptrace(PTRACE_SETOPTIONS, pid, nullptr,
             PTRACE_O_TRACESYSGOOD | PTRACE_O_TRACECLONE | PTRACE_O_TRACEEXEC | PTRACE_O_EXITKILL);
    ::ptrace(PTRACE_SYSCALL, pid, nullptr, nullptr);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
    while (true) {
        const pid_t thread = ::waitpid(-1, &status, __WALL | WNOHANG);
        if (thread < 0) {
            break;  // no child left
        }
        if (thread == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                run.timed_out = true;
                ::kill(pid, SIGKILL);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        if (WIFEXITED(status) || WIFSIGNALED(status)) {
            if (thread == pid) {
                run.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                run.term_signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
                break;
            }
            continue;
        }
        if (!WIFSTOPPED(status)) {
            continue;
        }
        const int stop = WSTOPSIG(status);
        const bool event = (status >> 16) != 0;
        const bool system_call_stop = stop == (SIGTRAP | 0x80);
        // A signal meant for the program is handed on; the tracer's own
        // stops (system calls, events, a new thread's first stop) are not.
        const int deliver = (event || system_call_stop || stop == SIGSTOP) ? 0 : stop;
        if (!run.held && system_call_stop &&
            AtEntryOf(thread, system_call, on_file, &run.held_file)) {
            at_call(pid);
            run.held = true;
        }
        if (run.held) {
            // Once the test has acted, every thread goes free at its next
            // stop, so nothing of the run is traced any more.
            ::ptrace(PTRACE_DETACH, thread, nullptr, reinterpret_cast<void*>(long{deliver}));
        } else {
            ::ptrace(PTRACE_SYSCALL, thread, nullptr, reinterpret_cast<void*>(long{deliver}));
        }
    }
    std::ifstream err(err_file, std::ios::binary);
    std::ostringstream text;
    text << err.rdbuf();
    run.err = text.str();
    std::error_code ignored;
    std::filesystem::remove(err_file, ignored);
    return run;
}
