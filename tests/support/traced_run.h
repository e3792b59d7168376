// Runs a program in a working directory under the test's eye: the program is
// held at the entry of its first call of one system call, on whichever of
// its threads makes it, while the test changes the world; then it runs on,
// untraced, to its end.  The state the test acts in is one the program
// cannot have passed, however fast or slow the machine.  A sanitizer
// build's leak check, which cannot run in a traced program, is left out.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

struct TracedRun {
    bool held = false;  // the call was made and `at_call` ran
    // The path of the file whose descriptor was the held call's first
    // argument (as the host names an open file; empty when it is none).
    std::string held_file;
    int exit_status = -1;  // the status when the program exited
    int term_signal = 0;   // the signal that ended it, or 0
    bool timed_out = false;
    std::string err;  // standard error
};

// False where the tracing is not built for the host (a test then skips).
bool TracingAvailable();

// The system call is the host's number of it (SYS_...).

// at_call is given the program's process id (to signal it, say).  With
// on_file, only a call whose first argument is a descriptor of a file whose
// path ends in on_file holds the program (the same call on other files, of
// the program or of a sanitizer's run-time, runs on).
TracedRun RunHeldAtSystemCall(const std::string& program, const std::filesystem::path& working_dir,
                              long system_call, const std::function<void(int process)>& at_call,
                              int timeout_seconds = 60, const std::string& on_file = "");
