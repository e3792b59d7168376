// Runs a program, with arguments if given, in a working directory and
// collects what it printed and how it ended.  Standard input is empty;
// standard error may be a terminal, and a signal may be sent once standard
// error has shown a given text, or as soon as a file is renamed to a given
// name or opened (or, in place of the signal, a step of the test run then).  Standard output or
// error may instead be a pipe whose reader has gone before the start, as in "program | true".
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct RunOptions {
    std::vector<std::string> arguments;  // after the program's name
    bool stderr_terminal = false;        // standard error on a pseudo-terminal
    int signal = 0;                      // sent once standard error holds signal_after
    std::string signal_after;
    int signal_delay_ms = 0;  // and this long after the start
    // Instead: sent as soon as a file is renamed to this name in the working
    // directory (the moment an all-or-nothing file is put in place), or as
    // soon as this file (relative to the working directory) is opened.
    std::string signal_on_rename_to;
    std::string signal_on_open_of;
    // In place of the signal: run once, at that rename or open, or (with
    // neither) once standard error holds signal_after, while the program goes
    // on (a test that changes an input under it, or acts once a run waits).
    std::function<void()> on_watched;
    int timeout_seconds = 60;  // then the program is killed and the run fails
    // A pipe with no reader left (nothing of it is read); not with a terminal.
    bool stdout_reader_gone = false;
    bool stderr_reader_gone = false;
    // The program starts with this signal ignored, as "nohup" starts one.
    int ignored_signal = 0;
    // The program may hold at most this many open descriptors, as under
    // "ulimit -n" (0: the test's own limit).
    int open_file_limit = 0;
    // The program runs as another user ("nobody") when the test runs as
    // root, so that permission bits bind it as they bind a user; as the
    // test's own user otherwise.  The site must be open to that user.
    bool as_another_user = false;
};

// True when a run as_another_user runs as a user other than the test's.
bool RunsAsAnotherUser();

struct ProgramRun {
    int exit_status = -1;  // the status when the program exited
    int term_signal = 0;   // the signal that ended it, or 0
    int pid = 0;           // its process id
    bool timed_out = false;
    std::string out;                   // standard output
    std::string err;                   // standard error (a terminal's CR LF read back as LF)
    double seconds = 0;                // from start to end
    double seconds_after_signal = -1;  // from the signal to the end (-1: none sent)
};

ProgramRun RunProgram(const std::string& program, const std::filesystem::path& working_dir,
                      const RunOptions& options = RunOptions());
