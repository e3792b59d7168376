// The console view of the dialogs, where no dialog window is shown: standard
// error carries them in UTF-8.
// - The progress dialog is one line, redrawn after each timer while standard
//   error is a terminal: the title, the saving text, a bar of 20 cells, the
//   percentage and the dots; the line is cleared when the dialog hides.
//   SIGINT, SIGTERM and SIGHUP are its Cancel button (OnCancel).  After
//   each wait the dialog is kicked (OnKickIdle) before its due timers fire,
//   so work that ended and woke the wait is seen at once.  Without a
//   terminal nothing is drawn, so no timer waits: each falls due at once, and
//   again whenever the worker wakes the wait, so the dialog ends as soon as
//   its job has; a signal then reaches the dialog as a cancel nobody saw
//   (OnCancelUnseen).
// - The message dialog is one block, "<title>: <text>", the text's CR LF
//   printed as a line break, after standard output has been flushed; its one
//   button then ends it.  Nothing waits for a key.
// Both catch the cancel signals for the rest of the process's life
// (platform/signals.h), so a signal after the progress dialog's last wait,
// or once a message is being shown, ends nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class CDialog;

namespace platform {

// Runs the dialog modally on the console; EndDialog's code.
int RunConsoleDialog(CDialog& dialog);

// The progress line (UTF-8); the bar's position is within 0..100.
std::string ConsoleProgressLine(std::u16string_view title, std::u16string_view text,
                                int32_t bar_percent, std::u16string_view percent,
                                std::u16string_view dots);

// The message block (UTF-8).
std::string ConsoleMessageText(std::u16string_view title, std::u16string_view text);

// Writes the message dialog's block on standard error, after standard output
// has been flushed: the message is the last line a reader of both streams
// sees.  The console view's message, and on Windows the window's too where
// standard error is a file or a pipe.
void WriteMessageText(const CDialog& dialog);

}  // namespace platform
