// A wait for the system's clock of change times.  A file's change time moves
// on in the steps of a coarse clock (a few milliseconds), so a change made
// within the step of the file's last one gives it the same change time.  A
// test that changes a file and needs the change to show waits first.
#pragma once

#include <filesystem>

// Returns once a file changed now gets a later change time than the file has
// (a probe file beside it is written until its change time is later, then
// removed); false when it never does, or the file has no status.
bool WaitUntilChangeTimeMovesOn(const std::filesystem::path& file);
