// What a run says beside the system's own messages: the cause of a refusal
// and the inputs a saved run left out.  Any layer notes what it finds; the
// front end says it on standard error, before the closing message.
//
// A line names the file relative to the working directory, the line number
// where there is one, and the rule broken in the docs' words, for example
// "DBdata/history.txt:5: 1 field, 20 expected".  Safe from every thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace run_notes {

// The cause of the run's refusal.  The first cause noted stands: it is what
// stopped the run, and what failed after it followed from it.  Never
// throws, so it can be called where the memory ran out.
void NoteCause(std::string_view line) noexcept;

// One input that a saved run left out, with its counts; one call per input.
void NoteLeftOut(std::string_view line);

// The cause noted so far (empty if none).
std::string Cause();

// The left-out lines noted so far, in the order they were noted.
std::vector<std::string> LeftOut();

// Forgets everything noted (for tests that run several runs in one process).
void Clear();

}  // namespace run_notes
