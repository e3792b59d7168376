#include "foundation/base/run_notes.h"

#include <mutex>

namespace run_notes {
namespace {

// Room for a cause made at the start, so that a cause noted when the
// memory ran out needs no more.
constexpr size_t kCauseRoom = 512;

struct Notes {
    Notes() { cause.reserve(kCauseRoom); }
    std::mutex lock;
    std::string cause;
    std::vector<std::string> left_out;
};

Notes& TheNotes() {
    static Notes notes;
    return notes;
}

// Made as the program starts: a cause noted once the memory has run out
// finds its room made, and no first use has to make it then.
[[maybe_unused]] const Notes& g_notes_made = TheNotes();

}  // namespace

void NoteCause(std::string_view line) noexcept {
    try {
        Notes& notes = TheNotes();
        const std::lock_guard<std::mutex> hold(notes.lock);
        if (notes.cause.empty()) {
            notes.cause.assign(line);
        }
    } catch (...) {
        // A cause too long for the memory left is lost; the run ends as it would.
    }
}

void NoteLeftOut(std::string_view line) {
    Notes& notes = TheNotes();
    const std::lock_guard<std::mutex> hold(notes.lock);
    notes.left_out.emplace_back(line);
}

std::string Cause() {
    Notes& notes = TheNotes();
    const std::lock_guard<std::mutex> hold(notes.lock);
    return notes.cause;
}

std::vector<std::string> LeftOut() {
    Notes& notes = TheNotes();
    const std::lock_guard<std::mutex> hold(notes.lock);
    return notes.left_out;
}

void Clear() {
    Notes& notes = TheNotes();
    const std::lock_guard<std::mutex> hold(notes.lock);
    notes.cause.clear();
    notes.left_out.clear();
}

}  // namespace run_notes
