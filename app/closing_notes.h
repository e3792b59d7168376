// The lines a run writes on standard error before its closing message: the
// cause of a refusal, or the inputs a saved run left out (run_notes holds
// them).  They follow every line of standard output.
#pragma once

#include <cstdint>

// Writes the cause line before an error message (icon kind kIconError), the
// left-out lines before the saved message.
void SayClosingNotes(int32_t icon_kind);
