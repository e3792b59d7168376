// The lines a run writes on standard error before its closing message: the
// backups restored at the start (on every end), then the cause of a
// refusal, or the inputs a saved run left out (run_notes holds them).  They
// follow every line of standard output.
#pragma once

#include <cstdint>

// Writes the lines before an error message (icon kind kIconError), or the
// left-out lines before the saved message.
void SayClosingNotes(int32_t icon_kind);

// The lines of an end without a message: the fatal-error exit (status 70)
// and the restart request after a rejected point file (259) say the
// restored backups and the cause of the end (the file, where its load
// stopped and why, or the memory); the start-up installs it as the
// error report's ImmediateEndSayer.
void SayImmediateEndNotes(int status);

// The restored backups alone, for a cancelled run.
void SayEveryEndLines();
