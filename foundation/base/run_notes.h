// What a run says beside the system's own messages: the cause of a refusal
// and the inputs a saved run left out.  Any layer notes what it finds; the
// front end says it on standard error, before the closing message.
//
// A line names the file relative to the working directory, the line number
// where there is one, and the rule broken in the docs' words, for example
// "DBdata/history.txt:5: 1 field, 20 expected".  Safe from every thread; a
// thread that reads them while it notes one (an end inside a note) reads
// none.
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

// While one lives, the left-out lines that its thread notes are said at
// every end of the run, refused, rejected, fatal or cancelled, not only
// before the saved message: the start's restored backups, which change the
// folder whatever follows.  On a saved run they stand among the other
// left-out lines, in the order noted.
class CEveryEndLines {
public:
    CEveryEndLines();
    ~CEveryEndLines();
    CEveryEndLines(const CEveryEndLines&) = delete;
    CEveryEndLines& operator=(const CEveryEndLines&) = delete;
};

// The cause of an end that stops the process where it stands: the restart
// request after a rejected point file, or the fatal error.  The file it
// names (relative to the working directory; empty for an end that is no
// file's) and why, kept apart so that the front end can add what else it
// knows of the file.  The first one noted stands, and it stands over the
// refusal's cause: the process ends for it.  Never throws, and needs no
// memory for a cause of a few hundred characters, so it can be noted where
// the memory ran out.
void NoteEndCause(std::string_view file, std::string_view why) noexcept;

struct EndCause_t {
    std::string file;
    std::string why;
};
// The end cause noted so far (both empty if none).
EndCause_t EndCause();

// The cause noted so far (empty if none).
std::string Cause();

// The left-out lines noted so far, in the order they were noted.
std::vector<std::string> LeftOut();

// Of those, the ones said at every end, in the same order.
std::vector<std::string> EveryEndLines();

// Forgets everything noted (for tests that run several runs in one process).
void Clear();

}  // namespace run_notes
