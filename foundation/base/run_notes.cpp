#include "foundation/base/run_notes.h"

#include <mutex>

namespace run_notes {
namespace {

// Room for the causes made at the start, so that a cause noted when the
// memory ran out needs no more.
constexpr size_t kCauseRoom = 512;

struct Notes {
    Notes() {
        cause.reserve(kCauseRoom);
        end_file.reserve(kCauseRoom);
        end_why.reserve(kCauseRoom);
    }
    std::mutex lock;
    std::string cause;
    std::string end_file;
    std::string end_why;
    bool end_noted = false;
    std::vector<std::string> left_out;
    std::vector<size_t> every_end;  // the indices of left_out said at every end
};

Notes& TheNotes() {
    static Notes notes;
    return notes;
}

// Made as the program starts: a cause noted once the memory has run out
// finds its room made, and no first use has to make it then.
[[maybe_unused]] const Notes& g_notes_made = TheNotes();

// True on a thread while it holds the notes' lock: an end that comes inside
// a note (its memory ran out) finds the lock taken by its own thread.
thread_local bool t_holding = false;
// The number of CEveryEndLines alive on the thread.
thread_local int t_every_end = 0;

class Hold {
public:
    explicit Hold(Notes& notes) : guard_(notes.lock) { t_holding = true; }
    ~Hold() { t_holding = false; }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

private:
    std::lock_guard<std::mutex> guard_;
};

}  // namespace

void NoteCause(std::string_view line) noexcept {
    if (t_holding) {
        return;
    }
    try {
        Notes& notes = TheNotes();
        const Hold hold(notes);
        if (notes.cause.empty()) {
            notes.cause.assign(line);
        }
    } catch (...) {
        // A cause too long for the memory left is lost; the run ends as it would.
    }
}

void NoteLeftOut(std::string_view line) {
    Notes& notes = TheNotes();
    const Hold hold(notes);
    notes.left_out.emplace_back(line);
    if (t_every_end > 0) {
        try {
            notes.every_end.push_back(notes.left_out.size() - 1);
        } catch (...) {
            notes.left_out.pop_back();  // a line is noted whole or not at all
            throw;
        }
    }
}

CEveryEndLines::CEveryEndLines() {
    ++t_every_end;
}

CEveryEndLines::~CEveryEndLines() {
    --t_every_end;
}

void NoteEndCause(std::string_view file, std::string_view why) noexcept {
    if (t_holding) {
        return;
    }
    try {
        Notes& notes = TheNotes();
        const Hold hold(notes);
        if (!notes.end_noted) {
            notes.end_noted = true;
            notes.end_file.assign(file);
            notes.end_why.assign(why);
        }
    } catch (...) {
        // As NoteCause: a cause too long for the memory left is lost.
    }
}

std::string Cause() {
    if (t_holding) {
        return std::string();
    }
    Notes& notes = TheNotes();
    const Hold hold(notes);
    return notes.cause;
}

EndCause_t EndCause() {
    if (t_holding) {
        return EndCause_t();
    }
    Notes& notes = TheNotes();
    const Hold hold(notes);
    return EndCause_t{notes.end_file, notes.end_why};
}

std::vector<std::string> LeftOut() {
    if (t_holding) {
        return {};
    }
    Notes& notes = TheNotes();
    const Hold hold(notes);
    return notes.left_out;
}

std::vector<std::string> EveryEndLines() {
    if (t_holding) {
        return {};
    }
    Notes& notes = TheNotes();
    const Hold hold(notes);
    std::vector<std::string> lines;
    lines.reserve(notes.every_end.size());
    for (const size_t index : notes.every_end) {
        lines.push_back(notes.left_out[index]);
    }
    return lines;
}

void Clear() {
    Notes& notes = TheNotes();
    const Hold hold(notes);
    notes.cause.clear();
    notes.end_file.clear();
    notes.end_why.clear();
    notes.end_noted = false;
    notes.left_out.clear();
    notes.every_end.clear();
}

}  // namespace run_notes
