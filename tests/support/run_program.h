// Runs a program in a working directory and collects what it printed and how
// it ended.  Standard input is empty; standard error may be a terminal, and a
// signal may be sent once standard error has shown a given text.
#pragma once

#include <filesystem>
#include <string>

struct RunOptions {
    bool stderr_terminal = false;  // standard error on a pseudo-terminal
    int signal = 0;                // sent once standard error holds signal_after
    std::string signal_after;
    int signal_delay_ms = 0;   // and this long after the start
    int timeout_seconds = 60;  // then the program is killed and the run fails
};

struct ProgramRun {
    int exit_status = -1;  // the status when the program exited
    int term_signal = 0;   // the signal that ended it, or 0
    bool timed_out = false;
    std::string out;     // standard output
    std::string err;     // standard error (a terminal's CR LF read back as LF)
    double seconds = 0;  // from start to end
};

ProgramRun RunProgram(const std::string& program, const std::filesystem::path& working_dir,
                      const RunOptions& options = RunOptions());
