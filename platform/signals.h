// SIGINT, SIGTERM and SIGHUP (a closed terminal, a dropped remote session)
// as the Cancel button.  Once installed, the handler only records the signal,
// until the process ends: the dialog's loop waits on it together with its
// timer and then stops the job itself, and a signal that comes after the
// loop's last wait changes nothing, so a closing message is never followed by
// a death by signal.
#pragma once

namespace platform {

// A reader that has gone (a closed pipe on standard output or error) never
// ends the run: from this call on, a write to such a pipe fails instead and
// its lines are dropped, and SIGPIPE, also one sent from outside, is
// ignored.  Called first thing at the start; Windows has no such signal.
void IgnoreGoneReaders();

// Installs the handler for SIGINT, SIGTERM and SIGHUP, for the rest of the
// process's life; a second call keeps the first's.  False when it cannot be
// set up (the signals then keep their default action).
bool InstallCancelSignals();

// Waits up to timeout_ms for a cancel signal; the signal number, or 0 when
// the time ran out (or none is installed), or at once when WakeCancelWait
// was called since the last wait.
int WaitForCancelSignal(int timeout_ms);

// Ends the current or next WaitForCancelSignal early (safe from any thread):
// the worker calls it when its job has ended, so the display need not wait
// for its next tick.
void WakeCancelWait();

// The signal received so far, or 0.
int PendingCancelSignal();

// Runs the step with the cancel signals blocked on the calling thread; a
// thread made during the step keeps them blocked, so they reach the
// user-interface thread.
void RunWithCancelSignalsBlocked(void (*step)(void* context), void* context);

// Ends the process through the signal with its default action, as if it had
// not been caught (standard output and error are flushed first).
[[noreturn]] void RaiseWithDefaultAction(int signal_number);

}  // namespace platform
