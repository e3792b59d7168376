// The one error report of containers and managers, the diagnostic line
// print, the fatal-error exit and the restart request.
#pragma once

#include <cstddef>
#include <cstdint>

// Prints the text and a line end on standard output.
void PrintLine(const char* text);

// A report that is not fatal prints "<message>:<value>:<task>" and an empty
// line (the message cut to 39 characters, the task name to 32, "Unknown"
// when no task runs the caller); a fatal one ends in fatalError.
void ReportError(const char* message, int32_t value, bool fatal);

// Prints the fatal-error banner and ends the process with status 70, running
// the exit-time destructors.
[[noreturn]] void fatalError();

// Stores code | 0x80000000 in the RAM image's restart request word (through
// the hook the image installs; without one nothing is stored) and ends the
// process at once with status 259.
[[noreturn]] void RequestRestart(uint32_t code);

// Hook (a lower layer calling a higher one): the RAM image installs this;
// it stores the word under the image's mutex.
using RestartWordWriter = void (*)(uint32_t word);
void SetRestartWordWriter(RestartWordWriter writer);

// Hook (a lower layer calling a higher one): the front end installs this.
// The fatal-error exit (after its banner) and the restart request call it
// last, with the status, so that a run that ends at once still says why on
// standard error.  It is called once: an end that comes while it runs
// ends without it.  Without one nothing is said.
using ImmediateEndSayer = void (*)(int status);
void SetImmediateEndSayer(ImmediateEndSayer sayer);

// Hook (a lower layer calling a higher one): the task framework installs
// this with its registry.  It writes the name of the task that runs the
// caller, cut to fit, and leaves the text as it is when no task runs it
// (the report then names "Unknown", as it does without the hook).
using CurrentTaskNamer = void (*)(char* name, size_t size);
void SetCurrentTaskNamer(CurrentTaskNamer namer);

inline constexpr int kFatalExitStatus = 70;
inline constexpr int kRestartExitStatus = 259;
